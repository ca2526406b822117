/*
 * Decides when a running program has reached the goal and which level condition it broke there,
 * records the clear, and draws the failure lines and the goal jump. JudgeRobotCell first needs
 * IsAtGoal, then checks the salute, respect and apology conditions in that order, so the first one
 * broken is the failure returned. ReachGoal stores the goal cell in the shared turn state, where
 * DrawGoalCelebration later reads it to place the jumping robot. Failure texts come from a table
 * indexed by reason, and DrawReasonLines adds lower lines for two of the reasons.
 */
#include "worlds/class4/class4_goal.h"

#include <algorithm>

#include "frame/platform.h"
#include "worlds/class4/class4_cells.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_turns.h"
#include "worlds/points_failures.h"
#include "worlds/runner_texts_table.h"

namespace {

// The save file keeps clear bits 0 to 7 only: from the eighth clear of the level on, the
// last bit is cleared again.
constexpr int LastClearBit = 7;

// Indexed by FailReason. Entries 0 and 5 are nullptr, so those reasons draw no line.
const char* const ReasonTexts[LastFailReason + 1] = {
    nullptr,
    "--みずからげきとつしちゃったよ!!",
    "--たどりつけなかったよ!!",
    "--へんしんずみだからとれないよ!!",
    "--とれないブロックだよ!!",
    nullptr,
    "--へんしんまえのヨロイをはずしたの??",
    "--[や]にいられたよ!!",
    "--あいてにつかまったよ!!",
    "--あいてがさきにゴールインしたよ!!",
    "--むきがせきひからそれたよ!!",
    "--せきひにむいていないのにけいれい??",
    "--あいてがたおれるまえからけいれい??",
    "--せきひにむいていないのにけいい??",
    "--あいてがたおれるまえからけいい??",
    "--たおれたあいてのかずとあわないよ!!",
    "--せきひにむいていないのにしゃい??",
    "--みずからたおしていないのにしゃい??",
    "--みずからたおしたかずとあわないよ!!",
    "--あいてへのけいれいがただしくない!!",
    "--あいてへのけいいがただしくない!!",
    "--あいてへのしゃいがただしくない!!",
};

// The hints after a program that did not get there.
const TextLine NotReachedHints[] = {
    {510, Ink::Yellow, "--コマンドがたりていないとか…"},
    {530, Ink::Yellow, "--へんしんしたまま(ヨロイのまま)で"},
    {550, Ink::Yellow, "--ゴールしようとしたとか…"},
    {570, Ink::Yellow, "--Lv.2いこうでじょうけんをクリア"},
    {590, Ink::Yellow, "--していないとか…"},
};

const TextLine ArmourRemovedLines[] = {
    {510, Ink::Yellow, "--せきひのあるじがおんな…めがみだとは"},
    {530, Ink::Yellow, "--いってなかったけどね…"},
    {550, Ink::Yellow, "--(いっぱつアウト…つぎはきをつけて…)"},
};

}  // namespace

// Only the bare facings 1 to 4 match, so an armoured robot (5 to 12) is never at the goal. A
// corner cell passes for either edge it lies on: (8,0) counts when facing left or down.
bool IsAtGoal(int row, int col, int value)
{
    if (col == 8 && value == FacingRight) return true;
    if (col == 0 && value == FacingLeft) return true;
    if (row == 8 && value == FacingDown) return true;
    return row == 0 && value == FacingUp;
}

int JudgeRobotCell(std::uint32_t level, int row, int col, int value, const ArrivalCounts& counts)
{
    if (!IsAtGoal(row, col, value)) return ProgramGoesOn;
    // fallen counts every defeated opponent, whoever felled it. Example at level 2: two fell, one
    // salute and a RespectTotal of 1 give FailRespectMismatch. The apology check starts only at
    // level 3.
    const int fallen = counts.SelfCount + counts.OtherCount;
    if (level >= 1 && fallen > 0 && counts.SaluteCount == 0) return FailSaluteMissing;
    if (level >= 2 && fallen > 0 && counts.RespectTotal != fallen) return FailRespectMismatch;
    if (level >= 3 && counts.SelfCount > 0 && counts.ApologyTotal != counts.SelfCount) return FailApologyMismatch;
    return GoalReached;
}

void ReachGoal(RunnerFrame& frame, const ProgressRecord& record, int row, int col)
{
    Class4TurnState& s = TurnState();
    s.GoalReachedCell = {row, col};
    // Clears 0 to 6 give PendingClear 1 to 7, and any later clear gives 8, which is bit 7 again.
    const int bit = std::min<int>(record.clearCount[3], LastClearBit);
    frame.PendingClear = static_cast<std::uint16_t>(bit + 1);
}

const char* FailReasonText(int reason)
{
    if (reason < 0 || reason > LastFailReason) return nullptr;
    return ReasonTexts[reason];
}

void DrawReasonLines(int reason)
{
    const char* text = FailReasonText(reason);
    if (text == nullptr) return;
    DrawFormatString(TextLeftX, FailReasonY, InkColor(Ink::Red), "## %s", text);
    // FailNoArmourToPut also draws a large shout twice, white and then red two pixels lower and
    // right, and sets the font size back to 16.
    if (reason == FailNotReached) DrawLowerLeftLines(NotReachedHints);
    if (reason == FailNoArmourToPut) {
        DrawLowerLeftLines(ArmourRemovedLines);
        SetFontSize(26);
        DrawFormatString(183, 266, InkColor(Ink::White), "%s", "きゃあ～～～!!");
        DrawFormatString(185, 268, InkColor(Ink::Red), "%s", "きゃあ～～～!!");
        SetFontSize(16);
    }
}

void DrawGoalJump(int row, int col, int v, int robotPicture)
{
    const int white = InkColor(Ink::White);
    // Five of every ten counts draw the raised pose, two pixels up and right, with green lines
    // from (65,470) and (542,36). A negative v gives a remainder of 0 or less and so the resting
    // pose.
    if (v % 10 >= 5) {
        DrawRotaGraph(43 + 40 * col, 119 + 40 * row, 1.0, 0.0, robotPicture, FALSE);
        DrawFormatString(25 + 40 * col, 104 + 40 * row, white, "%s", "■■");
        const int green = InkColor(Ink::Green);
        DrawLine(65, 470, 20 + 40 * col, 139 + 40 * row, green);
        DrawLine(65, 470, 59 + 40 * col, 139 + 40 * row, green);
        DrawLine(542, 36, 20 + 40 * col, 100 + 40 * row, green);
        DrawLine(542, 36, 59 + 40 * col, 139 + 40 * row, green);
    } else {
        DrawRotaGraph(41 + 40 * col, 121 + 40 * row, 1.0, 0.0, robotPicture, FALSE);
        DrawFormatString(23 + 40 * col, 106 + 40 * row, white, "%s", "■■");
    }
}

void DrawFailureReasonLines(RunnerFrame& frame, ProgressRecord&, ScreenResources&, bool)
{
    DrawReasonLines(frame.TimedMessage.reason);
}

void DrawGoalCelebration(RunnerFrame&, ProgressRecord&, ScreenResources& resources, int v)
{
    // Reads the cell ReachGoal stored, so the robot is drawn where the goal was reached.
    const BoardCell goal = TurnState().GoalReachedCell;
    DrawGoalJump(goal.row, goal.col, v, resources.graphBox2);
}
