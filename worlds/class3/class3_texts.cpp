/*
 * Draws every text of this class: the rules panel, the stage and boss hints, the RGBY-area lines,
 * the failure reasons, the hot-spring scream and the sleeping letters. Each drawer hands a fixed
 * TextLine table, whose entries carry their own y and ink, to a shared line drawer for its screen
 * area. The level is clamped by LevelIndex before it indexes either face-style table. No state is
 * kept here, so the drawers can be called in any order and on any frame.
 */
#include "worlds/class3/class3_texts.h"

#include "frame/platform.h"
#include "worlds/runner_texts_table.h"

namespace {

// A damaged level reads as the last one.
int LevelIndex(std::uint32_t level) { return level > 3 ? 3 : static_cast<int>(level); }

// Rows step by 20 pixels, with one 40-pixel gap before the failure conditions; a new line must
// keep its y clear of its neighbours.
const TextLine TileRules[] = {
    {110, Ink::White, "しろいタイルをおすとみえる"},
    {130, Ink::White, "あかR,みどりG,あおB,きYを"},
    {150, Ink::White, "くみあわせたタイルを1ぽめ"},
    {170, Ink::White, "として,おなじR/G/B/Yがある"},
    {190, Ink::White, "タイルへおしたままTPのかず"},
    {210, Ink::White, "すすめるさきをしらべるの."},
    {230, Ink::Green, "おたからのはこをさがすのよ."},
    {250, Ink::Green, "おたからではなせばクリア!!"},
    {290, Ink::White, "いかがドボンのじょうけん"},
    {310, Ink::Pink, "◆まえとおなじR/G/B/Yが"},
    {330, Ink::Pink, "--1つもないところへすすむ"},
    {350, Ink::Pink, "◆(もどるいがいで)すでに"},
    {370, Ink::Pink, "--とおったところへすすむ"},
    {390, Ink::Pink, "◆[RGBY]のタイルにうつる"},
    {410, Ink::Pink, "--まえのいちいがいへもどる"},
    {430, Ink::Pink, "◆すすんだかずがTPとちがう"},
};

const TextLine StoryNeverCleared[] = {
    {470, Ink::Green, "ここを…うばわれるまえのあるじが"},
    {490, Ink::Green, "かくしておいたたからをとりもどすの."},
    {510, Ink::Yellow, "あなたをまねいたそのあるじこそ…"},
};

const TextLine StoryHigherLevel[] = {
    {470, Ink::Green, "まえのレベルよりすこしむずかしいよ."},
    {490, Ink::Green, "わざとそうしたのもむかしのあるじ."},
    {510, Ink::Yellow, "そのあるじこそ…"},
};

// Its last row sits at 570 so the face-style line that DrawTileHints prints at 590 follows it
// directly.
const TextLine LevelConditions[] = {
    {550, Ink::White, "このレベルのじょうけん:"},
    {570, Ink::White, "タイルのRGBYあり/なしのしめしかたが"},
};

// The face style of an ordinary stage, Lv.2 to Lv.4 (Lv.1 shows the colours themselves).
const char* const LevelFaceStyle[4] = {
    nullptr,
    "みぎからじゅんにRGBY/_",
    "みぎからじゅんに1/0",
    "ばんごう(R:1,G:2,B:4,Y:8のたしざん)",
};

const TextLine BonusLines[] = {
    {630, Ink::White, "[R,G,Y]のタイルつうかでおまけが12→16!!"},
    {650, Ink::White, "(ただし[クリア/しっぱい]でかいじょ)"},
    {670, Ink::White, "このクラスの[しゅどうセーブ]はその16をさいきどうごまでほじするもの."},
    {690, Ink::White, "(※ほかのクラスの[クリアまえデータのとちゅうセーブ]とはちがいます)"},
};

// Ends at 650 so DrawBossHints can add the face-style line at 670 beneath it.
const TextLine BossHints[] = {
    {510, Ink::Yellow, "きづかれたっ,ボスがちかづいてくる!!"},
    {530, Ink::Yellow, "ボスにぶつかると[しっぱい]だからね."},
    {550, Ink::Yellow, "ボスはじったいがみえないよ."},
    {570, Ink::Yellow, "タイルとおなじ[ような]がらのゆあみぎ"},
    {590, Ink::Yellow, "(にゅうよくぎ)をきてるから…"},
    {630, Ink::White, "このレベルのボスクリアじょうけん:"},
    {650, Ink::White, "タイルのRGBYあり/なしのしめしかたが"},
};

// The boss stage's face style by level.
const char* const BossFaceStyle[4] = {
    "みぎからじゅんに1/0",
    "ばんごう(R:1,G:2,B:4,Y:8のたしざん)",
    "みぎからじゅんにRGBY/_",
    "いろ(あか,みどり,あお,き/それいがい)",
};

const TextLine RgbyLines[] = {
    {510, Ink::Yellow, "[RGBY]タイル(TPカウントなし)エリアは"},
    {530, Ink::Yellow, "うつるまえのいちをわすれちゃダメよ!!"},
    {550, Ink::Yellow, "でも…ルートのていさつにべんりよね!!"},
};

// Each reason starts at y 490; DrawFailureReason picks one by the runner's failure number.
const TextLine ReasonNoCommonColour[] = {{490, Ink::Red, "--まえとおなじR/G/B/Yが1つもないよ!!"}};
const TextLine ReasonVisited[] = {{490, Ink::Red, "--すでにとおったところだよ!!"}};
const TextLine ReasonRgbyExit[] = {{490, Ink::Red, "--RGBYにうつるまえのいちとちがうよ!!"}};
const TextLine ReasonWrongCount[] = {{490, Ink::Red, "--すすんだかずがTPとちがうよ!!"}};

const TextLine ReasonBoss[] = {
    {490, Ink::Red, "--ボスのいるいちへうごいたよ!!"},
    {510, Ink::Yellow, "--(いっぱつアウト…つぎはきをつけて…)"},
};

const TextLine ReasonHotSpring[] = {
    {490, Ink::Red, "--おんせんにはボスがいるんだよ!!"},
    {510, Ink::Yellow, "--ボスがおんな…めがみだということは"},
    {530, Ink::Yellow, "--いってなかったけどね…"},
    {550, Ink::Yellow, "--(いっぱつアウト…つぎはきをつけて…)"},
};

const TextLine ReasonWindow[] = {
    {490, Ink::Red, "--まさかまどからおちるなんて!!"},
    {510, Ink::Yellow, "--まどをおしてはいけないということは"},
    {530, Ink::Yellow, "--いってなかったけどね…"},
    {550, Ink::Yellow, "--(いっぱつアウト…つぎはきをつけて…)"},
};

// One letter of the sleeping boss: shown while the counter mod 40 lies in [from, to].
struct SleepLetter {
    int from;
    int to;
    int x;
    int y;
    const char* text;
};

// The windows overlap, so two letters can show at once: a counter of 57 gives m 17, which shows
// "Z" (15 to 25) and "Ｚ" (10 to 20) but not "z" (20 to 30).
const SleepLetter SleepLetters[] = {
    {20, 30, 303, 386, "z"},
    {15, 25, 283, 366, "Z"},
    {10, 20, 263, 346, "Ｚ"},
};

}  // namespace

void DrawTileRules() { DrawRightLines(TileRules); }

void DrawTileHints(std::uint32_t level, bool classHasClears)
{
    const int l = LevelIndex(level);
    // A class with no clear shows the first story at every level; otherwise the second story shows
    // only from Lv.2 on.
    if (!classHasClears)
        DrawLowerLeftLines(StoryNeverCleared);
    else if (l >= 1)
        DrawLowerLeftLines(StoryHigherLevel);
    // LevelFaceStyle[0] is nullptr, so this guard keeps Lv.1 from passing it to %s.
    if (l >= 1) {
        DrawLowerLeftLines(LevelConditions);
        DrawFormatString(TextLeftX, 590, InkColor(Ink::White), "## %s", LevelFaceStyle[l]);
    }
    // The bonus lines show at every level, whatever story is shown.
    DrawLeftPlainLines(BonusLines);
}

void DrawBossHints(std::uint32_t level)
{
    DrawLowerLeftLines(BossHints);
    // BossFaceStyle fills all four entries, so every clamped level prints a style, Lv.1 included.
    DrawFormatString(TextLeftX, 670, InkColor(Ink::White), "## %s", BossFaceStyle[LevelIndex(level)]);
}

void DrawRgbyLines() { DrawLowerLeftLines(RgbyLines); }

void DrawFailureReason(int reason)
{
    // Reason 5 has no case and draws nothing, like any number outside 1 to 4 and 6 to 8.
    switch (reason) {
    case 1: DrawLowerLeftLines(ReasonNoCommonColour); break;
    case 2: DrawLowerLeftLines(ReasonVisited); break;
    case 3: DrawLowerLeftLines(ReasonRgbyExit); break;
    case 4: DrawLowerLeftLines(ReasonWrongCount); break;
    case 6: DrawLowerLeftLines(ReasonBoss); break;
    case 7: DrawLowerLeftLines(ReasonHotSpring); break;
    case 8: DrawLowerLeftLines(ReasonWindow); break;
    default: break;
    }
}

void DrawHotSpringScream()
{
    // The scream alone uses size 26; the size goes back to 16 before returning so later text keeps
    // that size.
    SetFontSize(26);
    DrawFormatString(303, 386, InkColor(Ink::White), "%s", "きゃあ～～～!!");
    // The red copy lies two pixels right and down of the white one and is drawn over it.
    DrawFormatString(305, 388, InkColor(Ink::Red), "%s", "きゃあ～～～!!");
    SetFontSize(16);
}

void DrawSleepingLetters(int sleepCounter)
{
    // The runner counts from 100 down to 0 and wraps, so m runs through 0 to 39 more than once per
    // cycle.
    const int m = sleepCounter % 40;
    for (const SleepLetter& letter : SleepLetters) {
        if (m < letter.from || m > letter.to) continue;
        DrawFormatString(letter.x, letter.y, InkColor(Ink::White), "%s", letter.text);
        DrawFormatString(letter.x + 2, letter.y + 2, InkColor(Ink::Pink), "%s", letter.text);
    }
}
