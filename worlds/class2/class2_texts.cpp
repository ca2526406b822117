#include "worlds/class2/class2_texts.h"

#include <cstdlib>

#include "frame/platform.h"
#include "frame/progress.h"

namespace {

enum Colour { White, Green, Yellow, Pink, Red };

int ColourValue(Colour colour)
{
    switch (colour) {
    case Green: return GetColor(0, 255, 0);
    case Yellow: return GetColor(255, 242, 0);
    case Pink: return GetColor(255, 130, 170);
    case Red: return GetColor(255, 0, 0);
    case White: break;
    }
    return GetColor(255, 255, 255);
}

struct PanelLine {
    int y;
    Colour colour;
    const char* text;
};

// Right-column lines go through "%s", lower-left lines through "## %s".
template <int N>
void DrawRight(const PanelLine (&lines)[N])
{
    for (const PanelLine& line : lines)
        DrawFormatString(390, line.y, ColourValue(line.colour), "%s", line.text);
}

template <int N>
void DrawLowerLeft(const PanelLine (&lines)[N])
{
    for (const PanelLine& line : lines)
        DrawFormatString(30, line.y, ColourValue(line.colour), "## %s", line.text);
}

template <int N>
void DrawPlain(int x, const PanelLine (&lines)[N])
{
    for (const PanelLine& line : lines)
        DrawFormatString(x, line.y, ColourValue(line.colour), "%s", line.text);
}

const PanelLine RulesPanel[] = {
    {110, White, "4エリアのカードをこうかんし"},
    {130, White, "[てんすうのさ]で[↑↓←→]"},
    {150, White, "にうごかすの.まどからみえる"},
    {170, White, "ホシのいちをめざすのよ."},
    {190, Green, "☆ホシがあおいろにかわれば"},
    {210, Green, "クリア!!"},
    {250, White, "◆こうかん:[おす+ずらす]"},
    {270, White, "[たいひばしょ/あきではなす]"},
    {290, Pink, "(１かいにつき８いどうまで)"},
    {310, White, "◆ごうけいのさ,げんざいち:"},
    {330, White, "みぎうえにひょうじ"},
    {350, White, "◆めざすホシ:いかのとおり"},
    {370, Pink, "☆[168,0][0,168]"},
    {390, Pink, "☆[100,14][38,-44]"},
    {410, Pink, "☆[-26,22][-162,4]"},
    {430, Pink, "☆[-104,24][42,-122]"},
};

const PanelLine BossRulesPanel[] = {
    {110, White, "ここまでとはちがうかだいを"},
    {130, White, "あたえられたみたいね."},
};

const PanelLine BossTask[] = {
    {510, Yellow, "ボスが…ちゃくりくをようきゅうした!!"},
    {530, Yellow, "[8いじょうかたむかない]ように"},
    {550, Yellow, "カードをへらしてゆくのがかだいよ."},
    {570, Yellow, "まどにおけばきえるけど,"},
    {590, Yellow, "くふうしないとそのぶんかたむくから…"},
};

const PanelLine BossConditionsLv2[] = {
    {630, White, "このレベルのボスクリアじょうけん:"},
    {650, White, "こうかんするカードのしめしかたが"},
    {670, White, "いどうのためにおすまでばんごうなし"},
    {690, White, "(はいれつかくにんとSHDCでこくふく)"},
};

const PanelLine BossConditionsLv3[] = {
    {630, White, "このレベルのボスクリアじょうけん:"},
    {650, White, "こうかんするカードのしめしかたが"},
    {670, White, "おしたあといどうちゅうもばんごうなし"},
    {690, White, "(はいれつりかいとSHDCでこくふく)"},
};

const PanelLine BossConditionsLv4[] = {
    {630, White, "このレベルのボスクリアじょうけん:"},
    {650, White, "こうかんするカードのしめしかたが"},
    {670, White, "ばんごうもSHDCもなし"},
    {690, White, "(はいれつりかいといどうさき/もとのせいりがひつよう"},
};

const PanelLine StoryNeverCleared[] = {
    {470, Green, "あなたがホシのたびにまねかれたのは"},
    {490, Green, "[ははなるホシ]をすくってほしいからよ."},
    {510, Yellow, "そして…あなたをまねいたかたこそ…"},
};

const PanelLine StoryHigherLevel[] = {
    {470, Green, "まえのレベルよりすこしむずかしいよ."},
    {490, Green, "あなたをまねいたかたのおぼしめし."},
    {510, Yellow, "そのかたこそ…"},
};

const PanelLine ConditionsLv2[] = {
    {550, White, "このレベルのじょうけん："},
    {570, White, "こうかんするカードのしめしかたが"},
    {590, White, "いどうのためにおすまでばんごうなし"},
    {610, White, "(はいれつかくにんとSHDCでこくふく)"},
};

const PanelLine ConditionsLv3[] = {
    {550, White, "このレベルのじょうけん："},
    {570, White, "こうかんするカードのしめしかたが"},
    {590, White, "おしたあといどうちゅうもばんごうなし"},
    {610, White, "(はいれつりかいとSHDCでこくふく)"},
};

const PanelLine ConditionsLv4[] = {
    {550, White, "このレベルのじょうけん："},
    {570, White, "こうかんするカードのしめしかたが"},
    {590, White, "ばんごうもSHDCもなし"},
    {610, White, "(はいれつりかいといどうさき/もとの"},
    {630, White, "せいりがひつよう"},
};

const PanelLine WorkedExample[] = {
    {670, White, "※[-26,22](←26↑22へ)ならたとえば…[0,0]から…みぎしたK→たいひ,"},
    {690, White, "ひだりうえ2→あき,みぎうえ5→あき,ひだりうえ3→あき,たいひ→あき]."},
};

// An old sage, the one who pulled the player out of the comet, and the guide who speaks
// for the game; the sage sends the player to the practice class.
const PanelLine CometLecture[] = {
    {110, White, "いみがわからなかったということかの??"},
    {130, White, "[0,0]をはさんだぎゃくのエリアとは…"},
    {150, White, "ひだりうえからならみぎした,"},
    {170, White, "みぎうえからならひだりしたのことじゃ."},
    {190, White, "ヨコかタテが0のせんのうえからなら,"},
    {210, White, "[0,0]でまじわるせんのむこうがわじゃ."},
    {230, White, "わからなければかみのまんなかに[0,0]"},
    {250, White, "をかき,いまのいちとホシをかきこんで"},
    {270, White, "えにしてみるとよい.どちらへにげるか"},
    {290, White, "ひとめでわかるはずじゃ."},
    {310, White, "たしざんひきざんがにがてなら,えんりょ"},
    {330, White, "せずでんたくをつかうがよいぞ."},
    {350, Yellow, "「あのう…もしやあなたさまは…」"},
    {370, Yellow, "「なのるほどのものではないわい.」"},
    {390, Yellow, "「このかたをすくってくださって…」"},
    {410, Yellow, "「ホシのたびびとをみすてはせんよ.」"},
    {430, White, "…さて,ここはひとつでなおしじゃ."},
    {670, White, "[れんしゅうクラス]でカードのこうかんをたっぷりためしてから,"},
    {690, White, "またこのそらてんびんにもどってくるのじゃぞ."},
};

const PanelLine CometWarningTop[] = {
    {130, White, "すいせいせっきんちゅう."},
    {150, White, "じゅうりょくバランスきけん."},
};

const PanelLine CometWarningBottom[] = {
    {190, White, "[0,0]をはさんだぎゃくの"},
    {210, White, "エリアへ1かい(8いどうまで)"},
    {230, White, "でひなんせよっ!!"},
};

const PanelLine CometFailure[] = {
    {110, Red, "すいせいのじゅうりょくに"},
    {130, Red, "のみこまれたところを"},
    {150, Red, "あのかたにすくわれました."},
    {170, Red, "[れんしゅうクラス]にいって"},
    {190, Red, "でなおしをはかりましょう."},
    {210, Red, "ちなみにあなたをすくった"},
    {230, Red, "かたこそ…でんせつの…"},
    {250, Green, "-------------------------"},
    {270, Green, "[どこかをおす]:つぎへ"},
};

}  // namespace

void DrawClass2RulesPanel(int step)
{
    if (step == StepBoss)
        DrawRight(BossRulesPanel);
    else
        DrawRight(RulesPanel);
}

void DrawClass2LowerLeftBlock(int step, unsigned level, int clearCount, const int clearTableRow[4])
{
    if (step == StepBoss) {
        DrawLowerLeft(BossTask);
        if (level == 1)
            DrawLowerLeft(BossConditionsLv2);
        else if (level == 2)
            DrawLowerLeft(BossConditionsLv3);
        else if (level == 3)
            DrawLowerLeft(BossConditionsLv4);
        return;
    }
    if (clearCount == 0) {
        const bool neverCleared = clearTableRow[0] == 0 && clearTableRow[1] == 0 &&
                                  clearTableRow[2] == 0 && clearTableRow[3] == 0;
        if (neverCleared)
            DrawLowerLeft(StoryNeverCleared);
        else if (level >= 1 && level <= 3)
            DrawLowerLeft(StoryHigherLevel);
        if (level == 1)
            DrawLowerLeft(ConditionsLv2);
        else if (level == 2)
            DrawLowerLeft(ConditionsLv3);
        else if (level == 3)
            DrawLowerLeft(ConditionsLv4);
    }
    DrawClass2WorkedExample();
}

void DrawClass2WorkedExample() { DrawPlain(30, WorkedExample); }

void DrawCometLecture()
{
    const int cover = GetColor(112, 146, 190);
    DrawBox(20, 100, 381, 459, cover, TRUE);
    DrawBox(22, 102, 383, 461, cover, TRUE);
    DrawPlain(30, CometLecture);
}

void DrawClass2PositionLines(const AreaSums& sums, CardPosition position, int clearsAtLevel)
{
    const int pink = ColourValue(Pink);
    DrawFormatString(390, 30, pink, "[%03d]┛┗[%03d]ヨコ[%s%03d]", sums.topLeft, sums.topRight,
                     position.x < 0 ? "←" : "→", std::abs(position.x));
    DrawFormatString(390, 50, pink, "[%03d]┓┏[%03d]", sums.bottomLeft, sums.bottomRight);
    DrawFormatString(390, 70, pink, "タテ[%s%03d]   ごほうび:%d", position.y < 0 ? "↓" : "↑",
                     std::abs(position.y), clearsAtLevel);
}

void DrawClass2ExchangeLines(bool showWarning)
{
    const int pink = ColourValue(Pink);
    DrawFormatString(390, 30, pink, "%s", "<いどうそうさちゅう>");
    if (showWarning) {
        DrawFormatString(390, 50, pink, "%s", "あとはたいひのカードしか");
        DrawFormatString(390, 70, pink, "%s", "うごかせません");
    }
}

void DrawCometWarning(CardPosition cometStart, bool showFirstLine)
{
    if (showFirstLine)
        DrawFormatString(390, 110, ColourValue(Red), "%s", "じゅうだいじけんはっせい!!");
    DrawRight(CometWarningTop);
    DrawFormatString(390, 170, ColourValue(White), "げんざいち[%d,%d]より", cometStart.x, cometStart.y);
    DrawRight(CometWarningBottom);
}

void DrawCometFailure() { DrawRight(CometFailure); }

void DrawTiltFailure() { DrawFormatString(390, 110, ColourValue(Red), "%s", "かたむき8をオーバー!!"); }

void DrawLandingLine(bool starPhase)
{
    if (starPhase) {
        DrawFormatString(390, 110, ColourValue(White), "%s", "☆ちゃくりくせいこう!!");
        DrawLine(390, 120, 200, 280, ColourValue(Red));
    } else {
        DrawFormatString(390, 110, ColourValue(White), "%s", "★ちゃくりくせいこう!!");
    }
}
