/*
 * Holds the fixed text tables of そらてんびん and the functions that choose among them by step, level
 * and clear state. Each table entry gives a y row, an ink and a line, passed whole to
 * DrawRightLines, DrawLowerLeftLines or DrawLeftPlainLines. The other functions write live values
 * at TextRightX with DrawFormatString: the area sums and position, the exchange notice, the comet
 * warning with its start, and the landing and tilt lines. Several of them draw on the same rows,
 * 30 to 70 and 110 onward, so the caller draws only one of them each frame.
 */
#include "worlds/class2/class2_texts.h"

#include <cstdlib>

#include "frame/platform.h"
#include "frame/progress.h"
#include "worlds/runner_texts_table.h"

namespace {

// The star list in the last four rows repeats the eight coordinates of StarTargets as text, so
// changing a target there without changing it here leaves the panel showing the wrong stars.
const TextLine RulesPanel[] = {
    {110, Ink::White, "4エリアのカードをこうかんし"},
    {130, Ink::White, "[てんすうのさ]で[↑↓←→]"},
    {150, Ink::White, "にうごかすの.まどからみえる"},
    {170, Ink::White, "ホシのいちをめざすのよ."},
    {190, Ink::Green, "☆ホシがあおいろにかわれば"},
    {210, Ink::Green, "クリア!!"},
    {250, Ink::White, "◆こうかん:[おす+ずらす]"},
    {270, Ink::White, "[たいひばしょ/あきではなす]"},
    {290, Ink::Pink, "(１かいにつき８いどうまで)"},
    {310, Ink::White, "◆ごうけいのさ,げんざいち:"},
    {330, Ink::White, "みぎうえにひょうじ"},
    {350, Ink::White, "◆めざすホシ:いかのとおり"},
    {370, Ink::Pink, "☆[168,0][0,168]"},
    {390, Ink::Pink, "☆[100,14][38,-44]"},
    {410, Ink::Pink, "☆[-26,22][-162,4]"},
    {430, Ink::Pink, "☆[-104,24][42,-122]"},
};

const TextLine BossRulesPanel[] = {
    {110, Ink::White, "ここまでとはちがうかだいを"},
    {130, Ink::White, "あたえられたみたいね."},
};

const TextLine BossTask[] = {
    {510, Ink::Yellow, "ボスが…ちゃくりくをようきゅうした!!"},
    {530, Ink::Yellow, "[8いじょうかたむかない]ように"},
    {550, Ink::Yellow, "カードをへらしてゆくのがかだいよ."},
    {570, Ink::Yellow, "まどにおけばきえるけど,"},
    {590, Ink::Yellow, "くふうしないとそのぶんかたむくから…"},
};

const TextLine BossConditionsLv2[] = {
    {630, Ink::White, "このレベルのボスクリアじょうけん:"},
    {650, Ink::White, "こうかんするカードのしめしかたが"},
    {670, Ink::White, "いどうのためにおすまでばんごうなし"},
    {690, Ink::White, "(はいれつかくにんとSHDCでこくふく)"},
};

const TextLine BossConditionsLv3[] = {
    {630, Ink::White, "このレベルのボスクリアじょうけん:"},
    {650, Ink::White, "こうかんするカードのしめしかたが"},
    {670, Ink::White, "おしたあといどうちゅうもばんごうなし"},
    {690, Ink::White, "(はいれつりかいとSHDCでこくふく)"},
};

const TextLine BossConditionsLv4[] = {
    {630, Ink::White, "このレベルのボスクリアじょうけん:"},
    {650, Ink::White, "こうかんするカードのしめしかたが"},
    {670, Ink::White, "ばんごうもSHDCもなし"},
    {690, Ink::White, "(はいれつりかいといどうさき/もとのせいりがひつよう"},
};

const TextLine StoryNeverCleared[] = {
    {470, Ink::Green, "あなたがホシのたびにまねかれたのは"},
    {490, Ink::Green, "[ははなるホシ]をすくってほしいからよ."},
    {510, Ink::Yellow, "そして…あなたをまねいたかたこそ…"},
};

const TextLine StoryHigherLevel[] = {
    {470, Ink::Green, "まえのレベルよりすこしむずかしいよ."},
    {490, Ink::Green, "あなたをまねいたかたのおぼしめし."},
    {510, Ink::Yellow, "そのかたこそ…"},
};

const TextLine ConditionsLv2[] = {
    {550, Ink::White, "このレベルのじょうけん："},
    {570, Ink::White, "こうかんするカードのしめしかたが"},
    {590, Ink::White, "いどうのためにおすまでばんごうなし"},
    {610, Ink::White, "(はいれつかくにんとSHDCでこくふく)"},
};

const TextLine ConditionsLv3[] = {
    {550, Ink::White, "このレベルのじょうけん："},
    {570, Ink::White, "こうかんするカードのしめしかたが"},
    {590, Ink::White, "おしたあといどうちゅうもばんごうなし"},
    {610, Ink::White, "(はいれつりかいとSHDCでこくふく)"},
};

const TextLine ConditionsLv4[] = {
    {550, Ink::White, "このレベルのじょうけん："},
    {570, Ink::White, "こうかんするカードのしめしかたが"},
    {590, Ink::White, "ばんごうもSHDCもなし"},
    {610, Ink::White, "(はいれつりかいといどうさき/もとの"},
    {630, Ink::White, "せいりがひつよう"},
};

const TextLine WorkedExample[] = {
    {670, Ink::White, "※[-26,22](←26↑22へ)ならたとえば…[0,0]から…みぎしたK→たいひ,"},
    {690, Ink::White, "ひだりうえ2→あき,みぎうえ5→あき,ひだりうえ3→あき,たいひ→あき]."},
};

// An old sage, the one who pulled the player out of the comet, and the guide who speaks
// for the game; the sage sends the player to the practice class.
const TextLine CometLecture[] = {
    {110, Ink::White, "いみがわからなかったということかの??"},
    {130, Ink::White, "[0,0]をはさんだぎゃくのエリアとは…"},
    {150, Ink::White, "ひだりうえからならみぎした,"},
    {170, Ink::White, "みぎうえからならひだりしたのことじゃ."},
    {190, Ink::White, "ヨコかタテが0のせんのうえからなら,"},
    {210, Ink::White, "[0,0]でまじわるせんのむこうがわじゃ."},
    {230, Ink::White, "わからなければかみのまんなかに[0,0]"},
    {250, Ink::White, "をかき,いまのいちとホシをかきこんで"},
    {270, Ink::White, "えにしてみるとよい.どちらへにげるか"},
    {290, Ink::White, "ひとめでわかるはずじゃ."},
    {310, Ink::White, "たしざんひきざんがにがてなら,えんりょ"},
    {330, Ink::White, "せずでんたくをつかうがよいぞ."},
    {350, Ink::Yellow, "「あのう…もしやあなたさまは…」"},
    {370, Ink::Yellow, "「なのるほどのものではないわい.」"},
    {390, Ink::Yellow, "「このかたをすくってくださって…」"},
    {410, Ink::Yellow, "「ホシのたびびとをみすてはせんよ.」"},
    {430, Ink::White, "…さて,ここはひとつでなおしじゃ."},
    {670, Ink::White, "[れんしゅうクラス]でカードのこうかんをたっぷりためしてから,"},
    {690, Ink::White, "またこのそらてんびんにもどってくるのじゃぞ."},
};

const TextLine CometWarningTop[] = {
    {130, Ink::White, "すいせいせっきんちゅう."},
    {150, Ink::White, "じゅうりょくバランスきけん."},
};

const TextLine CometWarningBottom[] = {
    {190, Ink::White, "[0,0]をはさんだぎゃくの"},
    {210, Ink::White, "エリアへ1かい(8いどうまで)"},
    {230, Ink::White, "でひなんせよっ!!"},
};

const TextLine CometFailure[] = {
    {110, Ink::Red, "すいせいのじゅうりょくに"},
    {130, Ink::Red, "のみこまれたところを"},
    {150, Ink::Red, "あのかたにすくわれました."},
    {170, Ink::Red, "[れんしゅうクラス]にいって"},
    {190, Ink::Red, "でなおしをはかりましょう."},
    {210, Ink::Red, "ちなみにあなたをすくった"},
    {230, Ink::Red, "かたこそ…でんせつの…"},
    {250, Ink::Green, "-------------------------"},
    {270, Ink::Green, "[どこかをおす]:つぎへ"},
};

}  // namespace

void DrawClass2RulesPanel(int step)
{
    // The boss stage shows only its own two lines. Every other step, whatever its number, gets the
    // full panel with the star list.
    if (step == StepBoss)
        DrawRightLines(BossRulesPanel);
    else
        DrawRightLines(RulesPanel);
}

void DrawClass2LowerLeftBlock(int step, unsigned level, int clearCount, const int clearTableRow[4])
{
    if (step == StepBoss) {
        DrawLowerLeftLines(BossTask);
        // record.level counts from 0, so level 1 draws the tables named Lv2 and level 3 those
        // named Lv4. Level 0, or any value above 3, draws no conditions.
        if (level == 1)
            DrawLowerLeftLines(BossConditionsLv2);
        else if (level == 2)
            DrawLowerLeftLines(BossConditionsLv3);
        else if (level == 3)
            DrawLowerLeftLines(BossConditionsLv4);
        // Returning here keeps the worked example off the boss stage. Its rows 670 and 690 would
        // otherwise overlap the last two boss-condition rows.
        return;
    }
    // The story and the conditions appear only while clearCount is 0. A clearCount of 1 or more
    // goes straight to the worked example, below the step texts the runner frame draws.
    if (clearCount == 0) {
        // All four masks zero means class 2 was never cleared at any level, so the first story is
        // shown. With a clear somewhere, only levels 1 to 3 get the harder-level story, and level
        // 0 gets none.
        const bool neverCleared = clearTableRow[0] == 0 && clearTableRow[1] == 0 &&
                                  clearTableRow[2] == 0 && clearTableRow[3] == 0;
        if (neverCleared)
            DrawLowerLeftLines(StoryNeverCleared);
        else if (level >= 1 && level <= 3)
            DrawLowerLeftLines(StoryHigherLevel);
        if (level == 1)
            DrawLowerLeftLines(ConditionsLv2);
        else if (level == 2)
            DrawLowerLeftLines(ConditionsLv3);
        else if (level == 3)
            DrawLowerLeftLines(ConditionsLv4);
    }
    // Drawn on every non-boss step, whatever the level or clear count.
    DrawLeftPlainLines(WorkedExample);
}

void DrawCometLecture()
{
    // The two boxes are two pixels apart and together cover 20 to 383 across and 100 to 461 down.
    // The lecture lines are then written over that cover.
    const int cover = GetColor(112, 146, 190);
    DrawBox(20, 100, 381, 459, cover, TRUE);
    DrawBox(22, 102, 383, 461, cover, TRUE);
    DrawLeftPlainLines(CometLecture);
}

void DrawClass2PositionLines(const AreaSums& sums, CardPosition position, int clearsAtLevel)
{
    const int pink = InkColor(Ink::Pink);
    // %03d pads to three digits, and the sign becomes an arrow while std::abs gives the size. So x
    // = -26 prints ←026, and x = 0 prints →000.
    DrawFormatString(TextRightX, 30, pink, "[%03d]┛┗[%03d]ヨコ[%s%03d]", sums.topLeft, sums.topRight,
                     position.x < 0 ? "←" : "→", std::abs(position.x));
    DrawFormatString(TextRightX, 50, pink, "[%03d]┓┏[%03d]", sums.bottomLeft, sums.bottomRight);
    DrawFormatString(TextRightX, 70, pink, "タテ[%s%03d]   ごほうび:%d", position.y < 0 ? "↓" : "↑",
                     std::abs(position.y), clearsAtLevel);
}

void DrawClass2ExchangeLines(bool showWarning)
{
    const int pink = InkColor(Ink::Pink);
    // These lines take the same rows, 30 to 70, as the position lines. The caller draws one set or
    // the other, never both.
    DrawFormatString(TextRightX, 30, pink, "%s", "<いどうそうさちゅう>");
    if (showWarning) {
        DrawFormatString(TextRightX, 50, pink, "%s", "あとはたいひのカードしか");
        DrawFormatString(TextRightX, 70, pink, "%s", "うごかせません");
    }
}

void DrawCometWarning(CardPosition cometStart, bool showFirstLine)
{
    if (showFirstLine)
        DrawFormatString(TextRightX, 110, InkColor(Ink::Red), "%s", "じゅうだいじけんはっせい!!");
    DrawRightLines(CometWarningTop);
    // The start coordinates go on row 170, between the two top lines (130, 150) and the bottom
    // block (190 to 230).
    DrawFormatString(TextRightX, 170, InkColor(Ink::White), "げんざいち[%d,%d]より", cometStart.x, cometStart.y);
    DrawRightLines(CometWarningBottom);
}

void DrawCometFailure() { DrawRightLines(CometFailure); }

void DrawTiltFailure() { DrawFormatString(TextRightX, 110, InkColor(Ink::Red), "%s", "かたむき8をオーバー!!"); }

void DrawLandingLine(bool starPhase)
{
    if (starPhase) {
        DrawFormatString(TextRightX, 110, InkColor(Ink::White), "%s", "☆ちゃくりくせいこう!!");
        // The line ends at (200, 280), the point DrawSky uses as its origin when it places the
        // position.
        DrawLine(390, 120, 200, 280, InkColor(Ink::Red));
    } else {
        DrawFormatString(TextRightX, 110, InkColor(Ink::White), "%s", "★ちゃくりくせいこう!!");
    }
}
