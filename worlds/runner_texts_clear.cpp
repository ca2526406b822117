// Texts of a clear: the blinking clear line, the first-clear stories, the closing lines,
// the verdict, the boss line and the six endings.
#include <iterator>
#include <span>

#include "worlds/runner_texts.h"
#include "worlds/runner_texts_table.h"

namespace {

// A blinking line shows ☆ for five frames, then ★ for five; classes 3 and 4 run the
// other way round from classes 1 and 2.
bool WhiteStarPhase(int k, int countdown)
{
    // low is true on remainders 0 to 4 of each ten frames; with countdown 97 the remainder is 7,
    // so classes 1 and 2 show ★ and classes 3 and 4 show ☆.
    const bool low = countdown % 10 < 5;
    return k <= 2 ? low : !low;
}

// ---- First-clear stories (right column, one line every 20 pixels from y = 470) ---------

const char* const Story2[] = {
    "たずねたホシがあおくみえる",
    "のは,あなたがとどけたきぼう",
    "でうみがよみがえったからよ.",
    "ホシのたびびとがさったあと,",
    "ホシたちはかわききっていたの.",
    "カードのこうかんをよくよみ,",
    "ただしくかぞえたあなただから",
    "こそ,ホシにたどりつけたのね.",
    "あおいホシがふえるたびに,",
    "[ははなるホシ]へのみちも",
    "ひらけてゆくわ.つぎのホシも",
    "あわてずにかぞえてみてね.",
};

const char* const Story3[] = {
    "ここにかくしたおたからは",
    "むかしのホシのたびびとが",
    "つぎにくるひとのために",
    "のこしていったものなの.",
    "いろのつながりをよくみて,",
    "TPのかずをまちがえずに",
    "たどりついたあなたこそ,",
    "それをうけとるのにふさわしい",
    "ひとだとみとめられたのよ.",
    "ボスがめをさますまえに,",
    "のこりのおたからもさがして",
    "みてね.あせらずにいこう.",
};

const char* const Story4[] = {
    "ここでのたたかいにぎもんが",
    "あるかもしれないわね.",
    "あいてがせんとうに[や]を",
    "おかないのは,ブロックロボに",
    "まなんだからよ.ロボはぶきを",
    "もたず,あいてのわざをいただ",
    "いてヨロイにしてたたかうの.",
    "[や]をさきにだせばとられて",
    "ヨロイにされるとしったのね.",
};

// Class 4's story ends at the bottom left, in the voice of the monument's master.
const char* const Story4Lower[] = {
    "ひとつつけくわえておくが…やぶれてきえたあいてのロボも",
    "ときがたてばいのちをとりもどし,またここへもどってくるのじゃ.",
};

// Indexed by k - 2. Each span takes its array's own length, so class 4's story has nine
// right-column lines (y 470 to 630) and classes 2 and 3 have twelve (to y 690).
const std::span<const char* const> Stories[3] = {Story2, Story3, Story4};

// ---- Endings: the master of the journey in white, the guide in yellow -----------------

const TextLine EndingAll[] = {
    {490, Ink::White, "おみごと!! ぜんレベルで[ぜんクリア]"},
    {510, Ink::White, "=[Result:ffffffffh]をなしとげたのう."},
    {530, Ink::White, "どのクラスのどのかだいも,そなたは"},
    {550, Ink::White, "よくよみ,よくかんがえてといてきた."},
    {570, Ink::White, "そのちからがあれば,われらのホシ"},
    {590, Ink::White, "[ははなるホシ]もきっとすくえよう."},
    {610, Ink::White, "どうか,われらのせかいにちからを"},
    {630, Ink::White, "かしてはもらえぬだろうか…."},
    {650, Ink::Yellow, "ホシのたびびとになったあなたへ."},
    {670, Ink::Yellow, "こんどはわたしたちのホシで,"},
    {690, Ink::Yellow, "いっしょにあたらしいたびをしましょう!!"},
};

const TextLine EndingHighest[] = {
    {490, Ink::White, "おみごと!! [Lv.4:クラス4:ぜん8クリア]"},
    {510, Ink::White, "=[Highest:0448]にとうたつじゃ."},
    {530, Ink::White, "そなたはもっともたかいところまで"},
    {550, Ink::White, "のぼりつめた.だが,まだといていない"},
    {570, Ink::White, "かだいがのこってはおらぬかな?"},
    {590, Ink::Yellow, "つぎのめあては[ぜんクリア]よ."},
    {610, Ink::Yellow, "すべてのレベルのすべてのクラスで"},
    {630, Ink::Yellow, "8つずつクリアすれば"},
    {650, Ink::Yellow, "=[Result:ffffffffh]になるわ."},
    {670, Ink::Yellow, "ひとつずつ,ていねいにすすんでね."},
    {690, Ink::White, "そなたならできるとしんじておるぞ."},
};

const TextLine EndingLv2[] = {
    {490, Ink::White, "おみごと!! そなたはこのレベルのかだいも"},
    {510, Ink::White, "みごとにときあかしたようじゃな."},
    {530, Ink::Yellow, "でも,たびはまだつづくのよ."},
    {550, Ink::Yellow, "つぎのレベルがまってるわ."},
    {570, Ink::White, "つぎのレベルはすこしむずかしくなる."},
    {590, Ink::White, "かだいをよくよみ,あわてずに"},
    {610, Ink::White, "ひとつずつたしかめてすすむのじゃ."},
    {630, Ink::White, "そなたのちからをたのしみにしておる."},
};

const TextLine EndingLv3[] = {
    {490, Ink::White, "おみごと!! そなたはこのレベルのこんなん"},
    {510, Ink::White, "も,これまでのけいけんでのりこえた."},
    {530, Ink::Yellow, "いままでのクリアがちからになったのね."},
    {550, Ink::Yellow, "つぎはいよいよさいごのレベルよ."},
    {570, Ink::White, "つぎのレベルはさらにまよいやすい."},
    {590, Ink::White, "わからぬときは,まえのレベルで"},
    {610, Ink::White, "なにをどうといたかをおもいだし,"},
    {630, Ink::White, "よくかんがえてからうごくのじゃ."},
};

const TextLine EndingLv4[] = {
    {490, Ink::White, "おみごと!! そなたはこのレベルのしれんも"},
    {510, Ink::White, "のりこえた.これでひとまわりじゃ."},
    {530, Ink::Yellow, "でもね,いちどめのたびでは"},
    {550, Ink::Yellow, "[ぜんクリア]にはとどかないの."},
    {570, Ink::Yellow, "どんなにがんばっても,"},
    {590, Ink::Yellow, "かくレベルさいこう[89]てんのしかけです."},
    {610, Ink::White, "つぎはLv.1からのふたまわりめじゃ."},
    {630, Ink::White, "まずは=[Highest:0448]をめざし,"},
    {650, Ink::White, "そのさきで=[Result:ffffffffh]を"},
    {670, Ink::White, "めざすがよい.いちどといたかだいも"},
    {690, Ink::White, "よくよみなおせば,あたらしいはっけんがあるぞ."},
};

// Ending 6: level 0 and any level value above 3 fall to it in ChooseEnding.
const TextLine EndingLv1[] = {
    {490, Ink::White, "おみごと!! そなたは…みこんだとおりの"},
    {510, Ink::White, "ちからのもちぬしじゃった."},
    {530, Ink::Yellow, "でも,たびはまだはじまったばかりよ."},
    {550, Ink::Yellow, "つぎはLv.2のせかいね."},
    {570, Ink::White, "つぎのレベルはいくらかむずかしい."},
    {590, Ink::White, "これまでのようにかだいをよくよみ,"},
    {610, Ink::White, "まようたびにたちどまってかんがえる."},
    {630, Ink::White, "それをわすれずにすすむのじゃ."},
};

// Indexed by the ending number - 1.
const std::span<const TextLine> Endings[6] = {EndingAll, EndingHighest, EndingLv2,
                                              EndingLv3, EndingLv4,     EndingLv1};

}  // namespace

// The clear line stands at y = 110 in the right column with n formatted in, and only its first
// character blinks. A class number outside 1 to 4 draws nothing.
void ClearLine(int k, int n, int clearCelebration)
{
    const int white = InkColor(Ink::White);
    const bool star = WhiteStarPhase(k, clearCelebration);
    switch (k) {
    case 1:
        DrawFormatString(TextRightX, 110, white, star ? "☆めんじょう[%dつめ]ゲット!!" : "★めんじょう[%dつめ]ゲット!!", n);
        break;
    case 2:
        DrawFormatString(TextRightX, 110, white, star ? "☆ホシ[%dつめ]クリア!!" : "★ホシ[%dつめ]クリア!!", n);
        break;
    case 3:
        DrawFormatString(TextRightX, 110, white, star ? "☆おたから[%dつめ]ゲット!!" : "★おたから[%dつめ]ゲット!!", n);
        break;
    case 4:
        DrawFormatString(TextRightX, 110, white, star ? "☆かんもん[%dつめ]つうか!!" : "★かんもん[%dつめ]つうか!!", n);
        break;
    default:
        break;
    }
}

void FirstClearStory(int k)
{
    // Class 1 has no first-clear story.
    if (k < 2 || k > 4)
        return;
    const int white = InkColor(Ink::White);
    int y = 470;
    for (const char* line : Stories[k - 2]) {
        DrawFormatString(TextRightX, y, white, "%s", line);
        y += 20;
    }
    // Class 4's two closing lines go to the bottom left at 670 and 690, below its ninth
    // right-column line at 630.
    if (k == 4) {
        DrawFormatString(TextLeftX, 670, white, "%s", Story4Lower[0]);
        DrawFormatString(TextLeftX, 690, white, "%s", Story4Lower[1]);
    }
}

// Drawn just under the clear line (y 110), at 130 and 150, and only on the celebration's last
// frame.
void ClosingLines()
{
    const int green = InkColor(Ink::Green);
    DrawFormatString(TextRightX, 130, green, "%s", "-------------------------");
    DrawFormatString(TextRightX, 150, green, "%s", "[どこかをおす]:つぎへ");
}

void ClearRecordTexts(int k, int n, int clearCelebration)
{
    ClearLine(k, n, clearCelebration);
    // n of 1 means the mask holds exactly one bit, the first clear at this level.
    if (n == 1)
        FirstClearStory(k);
    if (clearCelebration == 1)
        ClosingLines();
}

// Counts the classes whose step is above 2 and above 4, adding one to the own class's step.
// Example: k = 1, stored steps {4, 1, 5, 3}: class 1 counts as 5 and class 3 is 5, so above4 is 2;
// class 1's stored 4 is above 1, so the ticket is won.
bool ChallengeTicketWon(const ProgressRecord& record, int k)
{
    if (!IsClassNumber(k))
        return false;
    // The own class's stored step is still one behind the step the screen is about to set.
    int above2 = 0;
    int above4 = 0;
    for (int c = 1; c <= 4; ++c) {
        const int step = record.classStep[c - 1];
        const int lift = c == k ? 1 : 0;
        if (step + lift > 2)
            ++above2;
        if (step + lift > 4)
            ++above4;
    }
    // The last test uses the stored step without the added one.
    return (above4 >= 2 || above2 >= 4) && record.classStep[k - 1] > 1;
}

// Picks the first ending that fits: all sixteen bytes full, then Highest at 0x448 or more, then by
// level.
int ChooseEnding(const int clearTable[4][4], std::uint16_t highest, std::uint32_t level)
{
    // Starts with all eight bits set; any entry missing a bit clears it, so 0xFF survives only
    // when every class at every level has all eight clears.
    int all = 0xFF;
    for (int c = 0; c < 4; ++c)
        for (int l = 0; l < 4; ++l)
            all &= clearTable[c][l];
    if (all == 0xFF)
        return EndingAllCleared;
    if (highest >= 0x448)
        return EndingHighestReached;
    // Level 1 picks EndingLevel2, 2 picks EndingLevel3 and 3 picks EndingLevel4; every other value
    // picks EndingLevel1.
    switch (level) {
    case 1:
        return EndingLevel2;
    case 2:
        return EndingLevel3;
    case 3:
        return EndingLevel4;
    default:
        return EndingLevel1;
    }
}

void EndingTexts(int ending)
{
    // Numbers outside 1 to 6 draw nothing. The lines are drawn at the bottom left without the "##
    // " mark.
    if (ending < 1 || ending > static_cast<int>(std::size(Endings)))
        return;
    for (const TextLine& line : Endings[ending - 1])
        DrawFormatString(TextLeftX, line.y, InkColor(line.ink), "%s", line.text);
}

void CelebrationTexts(const ProgressRecord& record, int k, const int clearTable[4][4], int v)
{
    if (!IsClassNumber(k))
        return;
    const int green = InkColor(Ink::Green);
    // A boss stage shows the boss line at y = 470, blinking in the class's own phase, and the
    // chosen ending from y = 490 below it. No verdict is drawn.
    if (record.classStep[k - 1] == StepBoss) {
        DrawFormatString(TextLeftX, 470, green, "## %s", WhiteStarPhase(k, v) ? "☆ボスにしょうり!!" : "★ボスにしょうり!!");
        EndingTexts(ChooseEnding(clearTable, record.Highest, record.level));
        return;
    }
    // The verdict blinks alike in every class.
    const bool star = v % 10 < 5;
    if (ChallengeTicketWon(record, k))
        DrawFormatString(TextLeftX, 470, green, "## %s", star ? "☆ちょうせんけんゲット!!" : "★ちょうせんけんゲット!!");
    else
        DrawFormatString(TextLeftX, 470, green, "## %s", star ? "☆グッドジョブ!!" : "★グッドジョブ!!");
}
