#include "frame/platform.h"
#include "frame/screens.h"
#include "frame/signals.h"

namespace {

// The guide's frames: 499 drawn, then one that waits for a key, then the new game.
constexpr int GuideFrames = 499;
constexpr int GuideKeyFrame = 1;

constexpr int LeftX = 30;
constexpr int RightX = 390;
constexpr int LinePitch = 20;

constexpr const char* GuideTitle = "ヌピカタ[Quilbery](ポキリナ)";
// Padded so the heading stands to the right of the title on the same line.
constexpr const char* GuideHeading = "                                    はじめて[おためし]されるかたへ";
constexpr const char* RulesHeading = "＜ないよう/そうさ＞";

constexpr const char* RuleLines[] = {
    "◆ステージじょうによういされたさまざまな",
    "--かだいをブロックそうさでとくゲームです.",
    "◆きほんそうさは[おす,ずらす,はなす]のみ.",
    "◆せんたくはF1～F4,G,Qキータッチのみです.",
    "＜ルール＞",
    "◆ステージのよこにしめされるじょうけんの",
    "--クリアごとに[ステップUP＆じどうセーブ].",
    "◆2クリア(=2ステップUP)ごにクラスUPができ",
    "--[2クリアx4クラス]か[4クリアx2クラス]の",
    "--8クリアで[ボスチャレンジ]ができます.",
    "◆ボスチャレンジのクリアで[レベルUP].",
    "◆しっぱい/ギブアップするとクラス2～4の",
    "--クリアがへり,[れんしゅうクラス]のはじめ",
    "--からやりなおしですが,[ポイントゲット]を",
    "--たのしみながら[トレーニング]ができます.",
    "◆せいせき(4クラスxさいだい8クリア)に",
    "--x1,x2,x4,x8(さいこう120)のてんをつけて",
    "--れんしゅうクラスのポイントにいかします.",
    "◆4つのせかいをいったりきたりしながら",
    "--レベルUPにちょうせんしましょ～.",
};

constexpr const char* GuideNotes[] = {
    "☆このメッセージはさいしょのじどうセーブ(クリア)/しゅどうセーブが",
    "☆はっせいするまでアプリのスタートでひょうじされます.",
};

constexpr const char* BasicsHeading = "-----きほんそうさは------";

// Press, drag and release, one entry every ten frames: line 1 moves a white block, line
// 2 a black one.
constexpr const char* GestureLine1[] = {
    " □□                ■ ",
    " □[]                ■ ",
    " □[]⇒              ■ ",
    " □＝[]⇒            ■ ",
    " □  ＝[]⇒          ■ ",
    " □    ＝[]⇒        ■ ",
    " □      ＝[]⇒      ■ ",
    " □        ＝[]⇒    ■ ",
    " □          ＝[]⇒  ■ ",
    " □            ＝[]⇒■ ",
    " □              ＝[]■ ",
    " □                []■ ",
    " □                □■ ",
};

constexpr const char* GestureLine2[] = {
    " ■■                □ ",
    " ■[]                □ ",
    " ■[]⇒              □ ",
    " ■＝[]⇒            □ ",
    " ■  ＝[]⇒          □ ",
    " ■    ＝[]⇒        □ ",
    " ■      ＝[]⇒      □ ",
    " ■        ＝[]⇒    □ ",
    " ■          ＝[]⇒  □ ",
    " ■            ＝[]⇒□ ",
    " ■              ＝[]□ ",
    " ■                []□ ",
    " ■                ■□ ",
};

constexpr int GestureLast = 12;

constexpr const char* LevelTable[] = {
    "[おす]-[ずらす]-[はなす]",
    "========================",
    "クラス,ステップ:2x4か4x2",
    "=8クリアでLv.UPちょうせん",
    "Lv.1[1.1][2.1][3.1][4.1]",
    "Lv.1[1.2][2.2][3.2][4.2]",
    "Lv.1[1.3][2.3][3.3][4.3]",
    "Lv.1[1.4][2.4][3.4][4.4]",
    "------------------------",
    "Lv.2[1.1][2.1][3.1][4.1]",
    "Lv.2[1.2][2.2][3.2][4.2]",
    "Lv.2[1.3][2.3][3.3][4.3]",
    "Lv.2[1.4][2.4][3.4][4.4]",
    "------------------------",
    "Lv.3[1.1][2.1][3.1][4.1]",
    "Lv.3[1.2][2.2][3.2][4.2]",
    "...",
};

// The stars fall on the class digits of the table: four clears in classes 2 and 4 at
// Lv.1, two clears in every class at Lv.2.
constexpr const char* StarsTwoClasses = "          ★        ★  ";
constexpr const char* StarsFourClasses = "     ★   ★   ★   ★  ";
constexpr int StarsTwoClassesY[] = {190, 210, 230, 250};
constexpr int StarsFourClassesY[] = {290, 310};

constexpr const char* PromptLines[] = {
    "よみおえたら...",
    "[どこかをおす]:つぎへ",
};

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// The guide page of frame k (1 to 499).
void DrawGuidePage(int k)
{
    const int green = GetColor(0, 255, 0);
    const int pink = GetColor(255, 130, 170);
    const int white = GetColor(255, 255, 255);
    const int yellow = GetColor(255, 242, 0);
    const int t = k / 10;

    DrawFormatString(LeftX, 30, green, "%s", GuideTitle);
    DrawFormatString(LeftX, 30, pink, "%s", GuideHeading);
    DrawFormatString(LeftX, 50, white, "%s", RulesHeading);
    int y = 70;
    for (const char* line : RuleLines) {
        DrawFormatString(LeftX, y, white, "%s", line);
        y += LinePitch;
    }
    DrawFormatString(LeftX, 490, white, "%s", GuideNotes[0]);
    DrawFormatString(LeftX, 510, white, "%s", GuideNotes[1]);

    DrawFormatString(RightX, 50, green, "%s", BasicsHeading);
    DrawFormatString(RightX, 70, green, "%s", GestureLine1[Clamp(t - 1, 0, GestureLast)]);
    DrawFormatString(RightX, 90, green, "%s", GestureLine2[Clamp(t - 15, 0, GestureLast)]);
    y = 110;
    for (const char* line : LevelTable) {
        DrawFormatString(RightX, y, green, "%s", line);
        y += LinePitch;
    }
    if (t >= 30 && t <= 47 && k % 10 < 5) {
        for (int starY : StarsTwoClassesY)
            DrawFormatString(RightX, starY, yellow, "%s", StarsTwoClasses);
        for (int starY : StarsFourClassesY)
            DrawFormatString(RightX, starY, yellow, "%s", StarsFourClasses);
    }
    if (k == GuideFrames) {
        DrawFormatString(RightX, 550, pink, "%s", PromptLines[0]);
        DrawFormatString(RightX, 570, pink, "%s", PromptLines[1]);
    }
}

}  // namespace

int StartScreen(ProgressRecord& record, ScreenResources&)
{
    static struct {
        bool started = false;
        int countdown = 0;
    } guide;

    // Every frame tries the save file first: once there is one, the game goes on there.
    if (LoadProgress(record))
        return ScreenContinue;

    int n = GuideFrames + 1;
    if (!guide.started) {
        guide.started = true;
    } else {
        n = guide.countdown;
        if (n == GuideKeyFrame) {
            // The last page stays on show until a key or button is pressed.
            guide.countdown = 0;
            WaitKey();
            RefreshKeyHoldFrames();
            record.currentClass = 0;
            return ScreenContinue;
        }
        if (n <= 0) {
            NewProgress(record);
            return ScreenContinue;
        }
    }
    guide.countdown = n - 1;
    DrawGuidePage(GuideFrames + 1 - guide.countdown);
    record.currentClass = 0;
    WaitTimer(80);
    return ScreenContinue;
}
