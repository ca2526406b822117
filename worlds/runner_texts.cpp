// Texts every stage runner draws around its board: header, right column and key list,
// step texts, introduction and class 4's whispers.
#include "worlds/runner_texts.h"

#include <iterator>
#include <span>

#include "frame/signals.h"
#include "worlds/runner_texts_table.h"
#include "worlds/stage_runner_frame.h"

namespace {

// The top header line of each class, with its class name in the brackets.
const char* const HeaderFormats[4] = {
    "## Pゲーム(クラス:%d)[123てんとりぃ]",
    "## Pゲーム(クラス:%d)[そらてんびん]",
    "## Pゲーム(クラス:%d)[たいるinたいる]",
    "## Pゲーム(クラス:%d)[しょうめんとっぱぁ]",
};

// Indexed by challengeMode - 1.
const char* const ModeTexts[5] = {
    "クラスアップにちょうせん",
    "ショートカットにちょうせん",
    "レベルボスにちょうせん",
    "さいスタートまち",
    "xxxxxxxxxxxxxxxx",
};

// ---- Key lists: the own class's F-key is the manual save -------------------------------

const TextLine KeyList1[] = {
    {470, Ink::White, " Q :ゲームをぬける"},
    {490, Ink::White, " G :このかだいをあきらめる"},
    {510, Ink::White, " F1:しゅどうセーブ"},
    {550, Ink::White, " F2:クラス2へいどう"},
    {570, Ink::White, " F3:クラス3へいどう"},
    {590, Ink::White, " F4:クラス4へいどう"},
};

// In each list, the F-key of the own class is the manual save and the other three move to their
// classes.
const TextLine KeyList2[] = {
    {470, Ink::White, " Q :ゲームをぬける"},
    {490, Ink::White, " G :このかだいをあきらめる"},
    {510, Ink::White, " F1:クラス1へいどう"},
    {550, Ink::White, " F2:しゅどうセーブ"},
    {590, Ink::White, " F3:クラス3へいどう"},
    {610, Ink::White, " F4:クラス4へいどう"},
};

const TextLine KeyList3[] = {
    {470, Ink::White, " Q :ゲームをぬける"},
    {490, Ink::White, " G :このかだいをあきらめる"},
    {510, Ink::White, " F1:クラス1へいどう"},
    {550, Ink::White, " F2:クラス2へいどう"},
    {590, Ink::White, " F3:しゅどうセーブ"},
    {630, Ink::White, " F4:クラス4へいどう"},
};

const TextLine KeyList4[] = {
    {470, Ink::White, " Q :ゲームをぬける"},
    {490, Ink::White, " G :このかだいをあきらめる"},
    {510, Ink::White, " F1:クラス1へいどう"},
    {550, Ink::White, " F2:クラス2へいどう"},
    {590, Ink::White, " F3:クラス3へいどう"},
    {630, Ink::White, " F4:しゅどうセーブ"},
};

// Indexed by k − 1; each span takes its length from its array.
const std::span<const TextLine> KeyLists[4] = {KeyList1, KeyList2, KeyList3, KeyList4};

// ---- Step texts, by class and clearCount (the last table stands for 4 and more) ---------

const TextLine Step1Clear1[] = {
    {510, Ink::Yellow, "もらえる[おめんじょう]はまだあるよ."},
    {530, Ink::Yellow, "もう1つクリアするとうえのクラスにも"},
    {550, Ink::Yellow, "ちょうせんできるからがんばってね."},
    {570, Ink::Yellow, "クラス2～4へのちょうせんにここでの"},
    {590, Ink::Yellow, "たんれんがやくだつからね."},
};
// At two clears, classes 1, 3 and 4 show only two green lines starting at y 470, while the other
// tables start at y 510.
const TextLine Step1Clear2[] = {
    {470, Ink::Green, "ほかのクラスにちょうせんするか"},
    {490, Ink::Green, "このままステップをあげるかはじゆうよ."},
};
const TextLine Step1Clear3[] = {
    {510, Ink::Yellow, "もらえる[おめんじょう]はまだあるよ."},
    {530, Ink::Yellow, "このステップにあがってからも"},
    {550, Ink::Yellow, "[2クリアｘ4クラス](クラスアップ)と"},
    {570, Ink::Yellow, "[4クリアｘ2クラス](ショートカット)の"},
    {590, Ink::Yellow, "せんたくができるよ."},
};
const TextLine Step1Clear4[] = {
    {510, Ink::Yellow, "もらえる[おめんじょう]は8つあるよ."},
    {530, Ink::Yellow, "いまのレベルのこのクラスはかんりょう"},
    {550, Ink::Yellow, "だけど…クラス2～4へのちょうせんに"},
    {570, Ink::Yellow, "やくだつからクリアしておくのもありだよ."},
};

const TextLine Step2Clear1[] = {
    {510, Ink::Yellow, "たずねるホシはまだあるよ."},
    {530, Ink::Yellow, "もう1つクリアするとうえのクラスにも"},
    {550, Ink::Yellow, "ちょうせんできるからがんばってね."},
    {570, Ink::Yellow, "れんしゅうクラス(=クラス1)にいった"},
    {590, Ink::Yellow, "ときにクリアのけいれきがやくだつしね."},
};
const TextLine Step2Clear2[] = {
    {470, Ink::Green, "ほかのクラスにちょうせんするか"},
    {490, Ink::Green, "このままステップをあげるかはじゆうよ."},
    {510, Ink::Yellow, "[2クリアｘ4クラス](クラスアップ)と"},
    {530, Ink::Yellow, "[4クリアｘ2クラス](ショートカット)の"},
    {550, Ink::Yellow, "どちらのみちをえらんでもボスがあなたを"},
    {570, Ink::Yellow, "ためすステージがまってるわ."},
    {590, Ink::Yellow, "ほかのクラスをえらんだばあいも…"},
    {610, Ink::Yellow, "ボスへのちょうせんはまたこのクラス2を"},
    {630, Ink::Yellow, "えらぶ(ほかのクラスでF2をおす)という"},
    {650, Ink::Yellow, "ほうほうもありだから…わすれないでね."},
};
const TextLine Step2Clear3[] = {
    {510, Ink::Yellow, "たずねるホシはまだあるよ."},
    {530, Ink::Yellow, "このステップにあがってからも"},
    {550, Ink::Yellow, "[2クリアｘ4クラス](クラスアップ)と"},
    {570, Ink::Yellow, "[4クリアｘ2クラス](ショートカット)の"},
    {590, Ink::Yellow, "せんたくができるよ."},
};
const TextLine Step2Clear4[] = {
    {510, Ink::Yellow, "たずねるホシは8つあるよ."},
    {530, Ink::Yellow, "いまのレベルのこのクラスはかんりょう"},
    {550, Ink::Yellow, "だけど…れんしゅうクラスにいったときに"},
    {570, Ink::Yellow, "やくだつからクリアしておくのもありだよ."},
};

const TextLine Step3Clear1[] = {
    {510, Ink::Yellow, "おたからはまだあるよ."},
    {530, Ink::Yellow, "もう1つクリアするとうえのクラスにも"},
    {550, Ink::Yellow, "ちょうせんできるからがんばってね."},
    {570, Ink::Yellow, "れんしゅうクラス(=クラス1)にいった"},
    {590, Ink::Yellow, "ときにクリアのけいれきがやくだつしね."},
};
const TextLine Step3Clear2[] = {
    {470, Ink::Green, "ほかのクラスにちょうせんするか"},
    {490, Ink::Green, "このままステップをあげるかはじゆうよ."},
};
const TextLine Step3Clear3[] = {
    {510, Ink::Yellow, "おたからはまだあるよ."},
    {530, Ink::Yellow, "このステップにあがってからも"},
    {550, Ink::Yellow, "[2クリアｘ4クラス](クラスアップ)と"},
    {570, Ink::Yellow, "[4クリアｘ2クラス](ショートカット)を"},
    {590, Ink::Yellow, "せんたくできるからかんがえにいれてね."},
};
const TextLine Step3Clear4[] = {
    {510, Ink::Yellow, "おたからは8つあるよ."},
    {530, Ink::Yellow, "いまのレベルのこのクラスはかんりょう"},
    {550, Ink::Yellow, "だけど…れんしゅうクラスにいったときに"},
    {570, Ink::Yellow, "やくだつからもらっておくのもありだよ."},
};

const TextLine Step4Clear1[] = {
    {510, Ink::Yellow, "かんもんはまだあるよ."},
    {530, Ink::Yellow, "もう1つクリアするとうえのクラスにも"},
    {550, Ink::Yellow, "ちょうせんできるからがんばってね."},
    {570, Ink::Yellow, "れんしゅうクラス(=クラス1)にいった"},
    {590, Ink::Yellow, "ときにクリアのけいれきがやくだつしね."},
};
const TextLine Step4Clear2[] = {
    {470, Ink::Green, "ほかのクラスにちょうせんするか"},
    {490, Ink::Green, "このままステップをあげるかはじゆうよ."},
};
const TextLine Step4Clear3[] = {
    {510, Ink::Yellow, "かんもんはまだあるよ."},
    {530, Ink::Yellow, "このステップにあがってからも"},
    {550, Ink::Yellow, "[2クリアｘ4クラス](クラスアップ)と"},
    {570, Ink::Yellow, "[4クリアｘ2クラス](ショートカット)を"},
    {590, Ink::Yellow, "せんたくできるからかんがえにいれてね."},
};
const TextLine Step4Clear4[] = {
    {510, Ink::Yellow, "かんもんは8つあるよ."},
    {530, Ink::Yellow, "いまのレベルのこのクラスはかんりょう"},
    {550, Ink::Yellow, "だけど…れんしゅうクラスにいったときに"},
    {570, Ink::Yellow, "やくだつし…あなたをまねいたあのかたは"},
    {590, Ink::Yellow, "ここでのかつやくをきたいされていて…"},
};

// The first index is the class k − 1, the second the clear row that StepTexts works out.
const std::span<const TextLine> StepTables[4][4] = {
    {Step1Clear1, Step1Clear2, Step1Clear3, Step1Clear4},
    {Step2Clear1, Step2Clear2, Step2Clear3, Step2Clear4},
    {Step3Clear1, Step3Clear2, Step3Clear3, Step3Clear4},
    {Step4Clear1, Step4Clear2, Step4Clear3, Step4Clear4},
};

// ---- Introductions: group A always, B from frame 100 on, C from frame 300 on -----------

struct IntroLine {
    // 'A' lines are never filtered; 'B' and 'C' lines are dropped by IntroDisplay according to the
    // frame value.
    char group;
    TextLine line;
};

const IntroLine Intro1[] = {
    {'A', {470, Ink::Green, "このクラスは[れんしゅうクラス]."}},
    {'A', {490, Ink::Green, "さあここでポイントゲットをたのしみ"}},
    {'A', {510, Ink::Green, "ながられんしゅうしましょう～"}},
    {'B', {530, Ink::Yellow, "クリア(123てん)でゲームがかわるの."}},
    {'B', {550, Ink::Yellow, "まちがわなければれんぞくOKすう"}},
    {'B', {570, Ink::Yellow, "=COMBOのかさんがあるからがんばって."}},
    {'C', {590, Ink::Pink, "クラス2～4がわからないままここへ"}},
    {'C', {610, Ink::Pink, "くることになったばあいも…ちゃあんと"}},
    {'C', {630, Ink::Pink, "よめばだいじょうぶだからね～."}},
};

const IntroLine Intro2[] = {
    {'A', {470, Ink::Green, "さあカードのこうかんをかいしして…"}},
    {'A', {490, Ink::Green, "[ホシのたび]にしゅっぱつよ."}},
    {'B', {510, Ink::Yellow, "A,J,Q,Kは1,11,12,13,Xが10.こうかんは"}},
    {'B', {530, Ink::Yellow, "うわがきできないよ.さきに[たいひばしょ]"}},
    {'B', {550, Ink::Yellow, "(↑↓←→のちゃいろのマス)へにがすの."}},
    {'B', {570, Ink::Yellow, "こうかんをくりかえしながら,たとえば"}},
    {'B', {590, Ink::Yellow, "[-26,22]なら←26と↑22にうごかしてね!!"}},
    {'C', {610, Ink::Pink, "たいひばしょをつかうこうかんのいみが"}},
    {'C', {630, Ink::Pink, "わからない…というあなたはむりをせず…"}},
    {'C', {650, Ink::Pink, "F1かGをおして[れんしゅうクラス]へ!!"}},
};

const IntroLine Intro3[] = {
    {'A', {470, Ink::Green, "ここはかつて[ホシのたびびと]のオアシス"}},
    {'A', {490, Ink::Green, "だったところ…あ,おふろにせんきゃく?"}},
    {'B', {510, Ink::Yellow, "ボスがおふろでねているわ.チャンスよ!!"}},
    {'B', {530, Ink::Yellow, "ホシのたびにまねかれたあなたがせいかを"}},
    {'B', {550, Ink::Yellow, "えていれば,このタイルのいろをかえて"}},
    {'B', {570, Ink::Yellow, "かだいにちょうせんできるはずよ."}},
    {'C', {610, Ink::Pink, "…ごほうび/おめんじょうが…ないのなら…"}},
    {'C', {630, Ink::Pink, "F2/F1/Gをおしてやりなおしね!!"}},
};

const IntroLine Intro4[] = {
    {'A', {470, Ink::Green, "ここはかつてこのホシをまもるために"}},
    {'A', {490, Ink::Green, "ブロックロボをたたかわせたところよ."}},
    {'B', {510, Ink::Yellow, "せきひのあるじはごけんざいみたいだわ!!"}},
    {'B', {530, Ink::Yellow, "ホシのたびにまねかれたあなたがせいかを"}},
    {'B', {550, Ink::Yellow, "えていれば,なかにせきひがあらわれて"}},
    {'B', {570, Ink::Yellow, "かだいにちょうせんできるはずよ."}},
    {'C', {610, Ink::Pink, "…ごほうび/おめんじょうが…ないのなら…"}},
    {'C', {630, Ink::Pink, "F2/F1/Gをおしてやりなおしね!!"}},
};

// Indexed by k − 1, like the other tables here.
const std::span<const IntroLine> IntroTables[4] = {Intro1, Intro2, Intro3, Intro4};

// Class 2's reminder under its introduction, drawn as it stands.
const TextLine Intro2Example[] = {
    {670, Ink::White, "たとえばひだり2,みぎ1のこうかん(2→たいひ,1→あき,たいひ→あき)でみぎ"},
    {690, Ink::White, "に2うごく…そう,うごかすほうにおおくなるようこうかんすればいいのです."},
};

// B lines show while the frame value is below 500, and C lines while it is below 300 (and
// allowed). At 400 only A and B show; at 600 only A.
constexpr int GroupBFrom = 500;
constexpr int GroupCFrom = 300;

// ---- Class 4's whispers: each line shows while the frame counter mod 40 is in its range --

struct Whisper {
    // from and to are both inclusive bounds on the frame counter mod 40.
    int from;
    int to;
    // Position of the white text; the pink copy is drawn 2 pixels right and 2 down.
    int x;
    int y;
    const char* text;
};

// The ranges overlap: at t 22 the first two lines show, at t 12 only the third, and at t 35 none.
const Whisper Whispers[] = {
    {20, 30, 163, 246, "もしや…"},
    {15, 25, 143, 226, "もしやあなたが…"},
    {10, 20, 123, 206, "あなたがあの…でんせつの…"},
};

}  // namespace

// k picks the header format only; the class number printed in it is record.currentClass. Level is
// shown counted from 1.
void RunnerHud(const ProgressRecord& record, int k, std::uint16_t step, std::uint16_t mode)
{
    // For a k outside 1 to 4 nothing is drawn at all, since the tables are indexed by k − 1.
    if (!IsClassNumber(k))
        return;
    const int green = InkColor(Ink::Green);
    const int shownLevel = static_cast<int>(record.level + 1);
    DrawFormatString(TextLeftX, 30, green, HeaderFormats[k - 1], record.currentClass);
    // The two special step values are shown as words instead of numbers.
    if (step == StepBoss)
        DrawFormatString(TextLeftX, 50, green, "## (レベル:%d)(ステップ:%s)", shownLevel, "ボス");
    else if (step == StepComplete)
        DrawFormatString(TextLeftX, 50, green, "## (レベル:%d)(ステップ:%s)", shownLevel, "かんりょう");
    else
        DrawFormatString(TextLeftX, 50, green, "## (レベル:%d)(ステップ:%d)", shownLevel, step);
    // A mode from a damaged file that names no mode shows no line rather than a stray text.
    if (mode >= 1 && mode <= std::size(ModeTexts))
        DrawFormatString(TextLeftX, 70, green, "## (%s)", ModeTexts[mode - 1]);
}

// Class 1 shows Highest and the clear-table column of the current level; other classes show
// Highest alone. Both are in hex, followed by the class's key list.
void RightColumn(const ProgressRecord& record, int k, const int clearTable[4][4])
{
    if (!IsClassNumber(k))
        return;
    const int white = InkColor(Ink::White);
    if (k == 1) {
        // A level from a damaged file has no column in the table: its digits show as 00.
        const bool levelKnown = record.level <= 3;
        // Left at zero when the level is not known, so the Result still prints eight digits.
        int shown[4] = {0, 0, 0, 0};
        if (levelKnown)
            for (int c = 0; c < 4; ++c)
                shown[c] = clearTable[c][record.level];
        // The class bytes print class 4 first. Clears 1, 2, 0 and 3 for classes 1 to 4 read
        // "Result:03000201h".
        DrawFormatString(TextRightX, 4, white, "Hi:%04x Result:%02x%02x%02x%02xh", record.Highest, shown[3],
                         shown[2], shown[1], shown[0]);
    } else {
        DrawFormatString(TextRightX, 4, white, "Highest:%04x", record.Highest);
    }
    for (const TextLine& line : KeyLists[k - 1])
        DrawFormatString(TextRightX, line.y, InkColor(line.ink), "%s", line.text);
}

// Step texts show only outside the boss step, with no countdown and no celebration running, with
// at least one clear, and when the class reports itself quiet.
bool StepTextsDue(std::uint16_t step, int timedFrames, int clearCelebration, int clearCount,
                  bool classQuiet)
{
    return step != StepBoss && timedFrames == 0 && clearCelebration == 0 && clearCount >= 1 && classQuiet;
}

void StepTexts(int k, int clearCount)
{
    if (!IsClassNumber(k) || clearCount < 1)
        return;
    // Clear counts 1, 2 and 3 pick rows 0, 1 and 2, and any count of 4 or more picks row 3.
    const int row = clearCount >= 4 ? 3 : clearCount - 1;
    DrawLowerLeftLines(StepTables[k - 1][row]);
}

// frames is read and may be rewritten here. The result is IntroGoesOn, or IntroLeftByKey when the
// exit key ended the introduction.
int IntroDisplay(const ProgressRecord& record, const ScreenResources& resources, int k, int& frames,
                 int row, int col, bool class2AtStart)
{
    if (!IsClassNumber(k))
        return IntroGoesOn;
    // Class 2 keeps counting while its position is away from the start, but shows nothing.
    if (k == 2 && !class2AtStart)
        return IntroGoesOn;
    // Every line drawn this call is chosen from this copy, so a reset of frames below affects only
    // the next call.
    const int f = frames;
    if (k >= 3) {
        // Each offset is held for two frames: f 0 to 7 gives wobble 0, 0, 1, 1, 2, 2, 3, 3. At f 5
        // the picture moves 3 pixels right.
        const int wobble = (f % 8) / 2;
        const int dx[4] = {0, 0, 3, -3};
        const int dy[4] = {-3, 3, 0, 0};
        DrawRotaGraph(41 + 40 * col + dx[wobble], 121 + 40 * row + dy[wobble], 1.0, 0.0, resources.graphBox4,
                      FALSE);
    }
    // Classes 3 and 4 keep their last warning only for a player with no practice yet.
    const bool groupCAllowed = k <= 2 || (record.clearCount[0] == 0 && record.clearCount[1] == 0);
    const bool showB = f < GroupBFrom;
    const bool showC = f < GroupCFrom && groupCAllowed;
    for (const IntroLine& intro : IntroTables[k - 1]) {
        if ((intro.group == 'B' && !showB) || (intro.group == 'C' && !showC))
            continue;
        DrawFormatString(TextLeftX, intro.line.y, InkColor(intro.line.ink), "## %s", intro.line.text);
    }
    // On a call that starts with frames at 0 and C showing, the counter jumps to IntroFrames. The
    // lines of this call were still chosen for 0.
    if (showC && f == 0)
        frames = IntroFrames;
    // Holding the exit key zeroes the counter and returns before class 2's reminder is drawn.
    if (ExitKeyHeld()) {
        frames = 0;
        return IntroLeftByKey;
    }
    // Class 2 draws its reminder lines without the "## " prefix.
    if (k == 2)
        for (const TextLine& line : Intro2Example)
            DrawFormatString(TextLeftX, line.y, InkColor(line.ink), "%s", line.text);
    return IntroGoesOn;
}

// Whispers show only while the introduction runs, outside the boss step and with no celebration
// running.
void Class4Whispers(std::uint16_t step, bool introRunning, int clearCelebration, int phaseCounter)
{
    if (step == StepBoss || !introRunning || clearCelebration != 0)
        return;
    const int t = phaseCounter % 40;
    for (const Whisper& whisper : Whispers) {
        if (t < whisper.from || t > whisper.to)
            continue;
        // The pink copy is drawn second, so it lies over the white one, which shows as a shadow up
        // and to the left.
        DrawFormatString(whisper.x, whisper.y, InkColor(Ink::White), "%s", whisper.text);
        DrawFormatString(whisper.x + 2, whisper.y + 2, InkColor(Ink::Pink), "%s", whisper.text);
    }
}
