/*
 * Drives MainLoop with scripted fake input and checks what the start screen draws and which class
 * screen it hands over to. SetUp swaps class screens 1 to 4 in ScreenTable for watchers that log,
 * in the global Seen, the loop frame each call falls in, along with the record and the A-key
 * counter at that class's first call. TearDown puts the real screens back. RunGuide plays the
 * whole guide once and keeps its loop frames for the checks. The other tests write a save file
 * first: a good one skips the guide, and a damaged one shows the guide as if no file were there.
 */
#include <cstring>
#include <string>
#include <vector>

#include "frame/signals.h"
#include "tests/frame/frame_test_support.h"
#include "tests/test_support.h"

namespace {

// Serves both as the key code fed to fake::Keys and as the index into KeyHoldFrames.
constexpr int KeyA = 0x1E;

// The class screens as the tests see them: which ran in which loop frame, and the record
// and key counter of the first call.
struct Seen {
    // Indexed by class number, so entry 0 is never filled. Each value is LoopFrames().size() at
    // the time of the call, so the guide's single class 2 call logs 502.
    std::vector<int> classFrames[5];
    // Filled at the first call of each class, so a later class's first call overwrites it and
    // heldA.
    ProgressRecord firstRecord{};
    int heldA = -1;
};
// Global because ScreenTable holds plain functions with no context to carry it. SetUp resets it
// for every test.
Seen seen;

template <int Class>
int WatchingClassScreen(ProgressRecord& record, ScreenResources&)
{
    if (seen.classFrames[Class].empty()) {
        seen.firstRecord = record;
        seen.heldA = KeyHoldFrames[KeyA];
    }
    seen.classFrames[Class].push_back(static_cast<int>(LoopFrames().size()));
    return ScreenContinue;
}

class StartScreenTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        seen = Seen{};
        // Set after GameTest::SetUp, so that setup cannot put the real screens back over the
        // watchers.
        ScreenTable[1] = WatchingClassScreen<1>;
        ScreenTable[2] = WatchingClassScreen<2>;
        ScreenTable[3] = WatchingClassScreen<3>;
        ScreenTable[4] = WatchingClassScreen<4>;
    }
    void TearDown() override
    {
        // Restores the real screens so that no watcher outlives this test.
        ScreenTable[1] = Class1Screen;
        ScreenTable[2] = Class2Screen;
        ScreenTable[3] = Class3Screen;
        ScreenTable[4] = Class4Screen;
        GameTest::TearDown();
    }

    // Runs the whole guide: 499 drawn frames with keys and buttons played through them,
    // a key frame that begins with A held (let go and pressed again inside the wait),
    // the new-record frame and one frame of class 2.
    void RunGuide()
    {
        // 99 + 3 + 3 + 394 = 499 inputs, one for each drawn page, so the Q key and the left button
        // land on pages 100 to 105.
        fake::Append(fake::Idle(), 99);
        fake::Append(fake::Keys({KEY_INPUT_Q}), 3);
        fake::Append(fake::Mouse(100, 100, MOUSE_INPUT_LEFT), 3);
        fake::Append(fake::Idle(), 394);
        fake::Append(fake::Keys({KeyA}), 2);  // frame 500 begins with A held
        fake::Append(fake::Idle(), 1);
        fake::Append(fake::Keys({KeyA}), 1);  // the press that ends the wait
        fake::Append(fake::Keys({KeyA}), 1);  // frame 501
        fake::Append(fake::Idle(), 1);        // frame 502
        ASSERT_EQ(MainLoop(), 0);
        frames = LoopFrames();
        // 502 = 499 pages, the key frame, the frame that builds the new game, and class 2's frame.
        ASSERT_EQ(frames.size(), 502u);
    }

    // The guide page of frame k (1 to 499).
    const fake::Frame& Page(int k) const { return *frames[k - 1]; }

    // Loop frames are numbered from 1 but stored from index 0, so frames[499] is frame 500.
    std::vector<const fake::Frame*> frames;
};

const int Green = fake::ColorOf(0, 255, 0);
const int Pink = fake::ColorOf(255, 130, 170);
const int White = fake::ColorOf(255, 255, 255);
const int Yellow = fake::ColorOf(255, 242, 0);

struct Line {
    int x, y, color;
    std::string text;
    bool operator==(const Line&) const = default;
};

// Keeps only the text calls, in the order they were drawn, so any comparison against a list also
// checks that order.
std::vector<Line> LinesOf(const fake::Frame& frame)
{
    std::vector<Line> lines;
    for (const fake::Call& call : frame.calls)
        if (call.kind == fake::CallKind::Text)
            lines.push_back({call.x, call.y, call.color, call.text});
    return lines;
}

// Returns the first match only. At (30, 30) the green title comes before the pink line, so the
// title is what this finds there.
const Line* LineAt(const std::vector<Line>& lines, int x, int y)
{
    for (const Line& line : lines)
        if (line.x == x && line.y == y)
            return &line;
    return nullptr;
}

TEST_F(StartScreenTest, LastGuidePageDrawsEveryTextInPlace)
{
    RunGuide();
    const std::vector<Line> expected = {
        {30, 30, Green, "ヌピカタ[Quilbery](ポキリナ)"},
        {30, 30, Pink, std::string(36, ' ') + "はじめて[おためし]されるかたへ"},
        {30, 50, White, "＜ないよう/そうさ＞"},
        {30, 70, White, "◆ステージじょうによういされたさまざまな"},
        {30, 90, White, "--かだいをブロックそうさでとくゲームです."},
        {30, 110, White, "◆きほんそうさは[おす,ずらす,はなす]のみ."},
        {30, 130, White, "◆せんたくはF1～F4,G,Qキータッチのみです."},
        {30, 150, White, "＜ルール＞"},
        {30, 170, White, "◆ステージのよこにしめされるじょうけんの"},
        {30, 190, White, "--クリアごとに[ステップUP＆じどうセーブ]."},
        {30, 210, White, "◆2クリア(=2ステップUP)ごにクラスUPができ"},
        {30, 230, White, "--[2クリアx4クラス]か[4クリアx2クラス]の"},
        {30, 250, White, "--8クリアで[ボスチャレンジ]ができます."},
        {30, 270, White, "◆ボスチャレンジのクリアで[レベルUP]."},
        {30, 290, White, "◆しっぱい/ギブアップするとクラス2～4の"},
        {30, 310, White, "--クリアがへり,[れんしゅうクラス]のはじめ"},
        {30, 330, White, "--からやりなおしですが,[ポイントゲット]を"},
        {30, 350, White, "--たのしみながら[トレーニング]ができます."},
        {30, 370, White, "◆せいせき(4クラスxさいだい8クリア)に"},
        {30, 390, White, "--x1,x2,x4,x8(さいこう120)のてんをつけて"},
        {30, 410, White, "--れんしゅうクラスのポイントにいかします."},
        {30, 430, White, "◆4つのせかいをいったりきたりしながら"},
        {30, 450, White, "--レベルUPにちょうせんしましょ～."},
        {30, 490, White, "☆このメッセージはさいしょのじどうセーブ(クリア)/しゅどうセーブが"},
        {30, 510, White, "☆はっせいするまでアプリのスタートでひょうじされます."},
        {390, 50, Green, "-----きほんそうさは------"},
        {390, 70, Green, " □                □■ "},
        {390, 90, Green, " ■                ■□ "},
        {390, 110, Green, "[おす]-[ずらす]-[はなす]"},
        {390, 130, Green, "========================"},
        {390, 150, Green, "クラス,ステップ:2x4か4x2"},
        {390, 170, Green, "=8クリアでLv.UPちょうせん"},
        {390, 190, Green, "Lv.1[1.1][2.1][3.1][4.1]"},
        {390, 210, Green, "Lv.1[1.2][2.2][3.2][4.2]"},
        {390, 230, Green, "Lv.1[1.3][2.3][3.3][4.3]"},
        {390, 250, Green, "Lv.1[1.4][2.4][3.4][4.4]"},
        {390, 270, Green, "------------------------"},
        {390, 290, Green, "Lv.2[1.1][2.1][3.1][4.1]"},
        {390, 310, Green, "Lv.2[1.2][2.2][3.2][4.2]"},
        {390, 330, Green, "Lv.2[1.3][2.3][3.3][4.3]"},
        {390, 350, Green, "Lv.2[1.4][2.4][3.4][4.4]"},
        {390, 370, Green, "------------------------"},
        {390, 390, Green, "Lv.3[1.1][2.1][3.1][4.1]"},
        {390, 410, Green, "Lv.3[1.2][2.2][3.2][4.2]"},
        {390, 430, Green, "..."},
        {390, 550, Pink, "よみおえたら..."},
        {390, 570, Pink, "[どこかをおす]:つぎへ"},
    };
    // Page 499 is the only page with the two pink closing lines, and 499 % 10 = 9 puts it outside
    // the star blink.
    EXPECT_EQ(LinesOf(Page(499)), expected);
    for (const fake::Call& call : Page(499).calls) {
        if (call.kind == fake::CallKind::Text) {
            // Every text on the page uses size 16.
            EXPECT_EQ(call.size, 16);
        }
    }
}

TEST_F(StartScreenTest, GuideAnimatesTheGesturesAndBlinksTheStarsOnTheirFrames)
{
    RunGuide();
    struct Case {
        int k;
        std::string line1, line2;
        bool stars;
    };
    // The two gesture rows as they change: the white row moves at frames 20, 129 and 130, the
    // black row at 160, 269 and 270, and both then stay put.
    const std::string white0 = " □□                ■ ", white1 = " □[]                ■ ";
    const std::string white11 = " □                []■ ", white12 = " □                □■ ";
    const std::string black0 = " ■■                □ ", black1 = " ■[]                □ ";
    const std::string black11 = " ■                []□ ", black12 = " ■                ■□ ";
    // The star cases follow the blink rule. At 300 and 304, k % 10 < 5 shows the stars; at 305
    // they are hidden. Once past 474 they stay hidden.
    const Case cases[] = {
        {1, white0, black0, false},     {19, white0, black0, false},    {20, white1, black0, false},
        {129, white11, black0, false},  {130, white12, black0, false},  {159, white12, black0, false},
        {160, white12, black1, false},  {269, white12, black11, false}, {270, white12, black12, false},
        {299, white12, black12, false}, {300, white12, black12, true},  {304, white12, black12, true},
        {305, white12, black12, false}, {310, white12, black12, true},  {470, white12, black12, true},
        {474, white12, black12, true},  {475, white12, black12, false}, {480, white12, black12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.k));
        const std::vector<Line> lines = LinesOf(Page(c.k));
        ASSERT_NE(LineAt(lines, 390, 70), nullptr);
        EXPECT_EQ(LineAt(lines, 390, 70)->text, c.line1);
        EXPECT_EQ(LineAt(lines, 390, 90)->text, c.line2);
        std::vector<Line> stars;
        for (const Line& line : lines)
            if (line.color == Yellow)
                stars.push_back(line);
        if (!c.stars) {
            EXPECT_TRUE(stars.empty());
            continue;
        }
        // Two stars on each of the four Lv.1 rows and four on the first two Lv.2 rows.
        const std::string two = "          ★        ★  ", four = "     ★   ★   ★   ★  ";
        EXPECT_EQ(stars, (std::vector<Line>{{390, 190, Yellow, two}, {390, 210, Yellow, two},
                                            {390, 230, Yellow, two}, {390, 250, Yellow, two},
                                            {390, 290, Yellow, four}, {390, 310, Yellow, four}}));
        // Drawn over the table, after it.
        EXPECT_EQ(LinesOf(Page(c.k)).back().color, Yellow);
    }
}

TEST_F(StartScreenTest, GuideRunsItsFramesThenWaitsForAKeyAndStartsANewGameInClassTwo)
{
    RunGuide();
    // Keys and buttons during the drawn pages change nothing.
    for (int k = 1; k <= 499; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const fake::Frame& page = Page(k);
        // For example, 310 gives 310 % 10 = 0, so stars show; 305 gives 5, so none; 480 is past
        // 474, so none.
        const bool stars = k >= 300 && k <= 474 && k % 10 < 5;
        // 45 lines on every page, plus the 2 pink lines on page 499 and the 6 star lines on blink
        // frames.
        ASSERT_EQ(LinesOf(page).size(), 45u + (k == 499 ? 2 : 0) + (stars ? 6 : 0));
        EXPECT_EQ(fake::CountCalls(page, fake::CallKind::WaitKey), 0);
        ASSERT_EQ(page.calls.back().kind, fake::CallKind::Flip);
        // Each page ends with an 80 ms timer wait and then the flip, with no key wait.
        const fake::Call& wait = page.calls[page.calls.size() - 2];
        EXPECT_EQ(wait.kind, fake::CallKind::WaitTimer);
        EXPECT_EQ(wait.ms, 80);
        EXPECT_EQ(FindText(page, "よみおえたら") != nullptr, k == 499);
    }

    // The key frame draws nothing and waits, for a press after everything was let go.
    const fake::Frame& keyFrame = *frames[499];
    EXPECT_TRUE(LinesOf(keyFrame).empty());
    EXPECT_EQ(fake::CountCalls(keyFrame, fake::CallKind::WaitKey), 1);
    EXPECT_EQ(fake::CountCalls(keyFrame, fake::CallKind::WaitTimer), 0);
    EXPECT_TRUE(keyFrame.flipped);

    // The frame after builds the new game, the next one is class 2's.
    EXPECT_TRUE(LinesOf(*frames[500]).empty());
    EXPECT_EQ(fake::CountCalls(*frames[500], fake::CallKind::WaitKey), 0);
    for (int c : {1, 3, 4})
        EXPECT_TRUE(seen.classFrames[c].empty()) << c;
    // Class 2 runs only once, in loop frame 502, and no other class runs at all.
    EXPECT_EQ(seen.classFrames[2], (std::vector<int>{502}));
    ProgressRecord fresh;
    NewProgress(fresh);
    // The record handed over is byte for byte the one NewProgress makes.
    EXPECT_EQ(std::memcmp(&seen.firstRecord, &fresh, sizeof fresh), 0);
    EXPECT_EQ(seen.firstRecord.currentClass, 2);

    // The press that ended the wait (A was up at the read before it) is counted by the
    // start screen and again by the loop, and once more in frame 501 while still held.
    EXPECT_EQ(seen.heldA, 3);
    // Starting a new game from the guide writes no save file.
    EXPECT_FALSE(std::filesystem::exists(SaveFileName));
    EXPECT_EQ(fake::LoadedGraphs().size(), 14u);
}

TEST_F(StartScreenTest, SaveFileHandsOverToItsClassAtOnce)
{
    // Builds the text field by field: "0003" at 12 for classStep[3], 12 + 4 + 16 = 32 for Highest
    // 0x231, 36 for a zero reserved field, and 40 for class 3. Every remaining character is '0',
    // up to SaveFileLength.
    std::string text = std::string(12, '0') + "0003" + std::string(16, '0') + "0231" + "0000" + "0003";
    text.resize(SaveFileLength, '0');
    WriteWholeFile(SaveFileName, text);
    fake::Reset({fake::Idle(), fake::Idle()});
    EXPECT_EQ(MainLoop(), 0);
    const auto frames = LoopFrames();
    // The first frame draws nothing and does not wait on the timer; class 3's watcher runs in the
    // second.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(LinesOf(*frames[0]).empty());
    EXPECT_EQ(fake::CountCalls(*frames[0], fake::CallKind::WaitTimer), 0);
    EXPECT_EQ(seen.classFrames[3], (std::vector<int>{2}));
    EXPECT_EQ(seen.firstRecord.classStep[3], 3);
    EXPECT_EQ(seen.firstRecord.Highest, 0x231);
    // Loading a save and handing over does not rewrite the file.
    EXPECT_EQ(ReadWholeFile(SaveFileName), text);
}

TEST_F(StartScreenTest, DamagedSaveFileShowsTheGuideLikeNoFileAtAll)
{
    // Highest 0x231 at 32 and class 3 at 40, as in the test above; each damaged case changes one
    // field of this or cuts it short.
    std::string good = std::string(32, '0') + "0231" + "0000" + "0003";
    good.resize(SaveFileLength, '0');
    const std::pair<const char*, std::string> damaged[] = {
        {"a level above Lv.4", good.substr(0, 64) + "00000009" + good.substr(72)},
        {"an empty file", ""},
        {"a file cut short", good.substr(0, 100)},
        {"class 0", good.substr(0, 40) + "0000" + good.substr(44)},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        WriteWholeFile(SaveFileName, text);
        fake::Reset({fake::Idle(), fake::Idle()});
        // SetUp runs only once for all these cases, so each case clears the log itself.
        seen = {};
        EXPECT_EQ(MainLoop(), 0);
        const auto frames = LoopFrames();
        ASSERT_EQ(frames.size(), 2u);
        // The guide's title text appears in the second frame, as it would with no file at all.
        EXPECT_NE(FindText(*frames[1], "はじめて[おためし]"), nullptr);
        EXPECT_TRUE(seen.classFrames[3].empty());
        // A refused file is left exactly as it was.
        EXPECT_EQ(ReadWholeFile(SaveFileName), text);
    }
}

}  // namespace
