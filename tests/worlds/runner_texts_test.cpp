/*
 * Checks the runner's text drawing one function at a time by drawing into a fresh recorded fake
 * frame and comparing each Text call's string, position, colour and size with tables of cases.
 * TextsOf carries nearly every test: it begins a frame, runs one drawing and keeps only the Text
 * calls, which At and Has then search by position or substring. Cases cover the header, right
 * column, step texts and their gate, the introduction, class 4 whispers, clear lines and records,
 * the ticket verdict, celebrations and endings. A last pass checks that every text is drawn at
 * size 16 and fits the 640-pixel width. KeyHoldFrames is global, so tests that press a key set it
 * back to 0.
 */
#include "worlds/runner_texts.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/signals.h"
#include "tests/test_support.h"

namespace {

using fake::Call;
using fake::CallKind;

// Expected colours, compared with each Text call's recorded color.
const int White = fake::ColorOf(255, 255, 255);
const int Green = fake::ColorOf(0, 255, 0);
const int Yellow = fake::ColorOf(255, 242, 0);
const int Pink = fake::ColorOf(255, 130, 170);

// Runs one drawing on a fresh recorded frame and returns its text calls.
std::vector<Call> TextsOf(const std::function<void()>& draw)
{
    // A new frame each time, so calls from an earlier drawing in the same test do not count.
    fake::BeginFrame();
    draw();
    std::vector<Call> texts;
    for (const Call& call : fake::CurrentFrame().calls)
        if (call.kind == CallKind::Text)
            texts.push_back(call);
    return texts;
}

// Returns the first text drawn exactly at (x, y), or nullptr; callers that dereference it rely on
// the text being there.
const Call* At(const std::vector<Call>& texts, int x, int y)
{
    for (const Call& call : texts)
        if (call.x == x && call.y == y)
            return &call;
    return nullptr;
}

// Substring match, so a line can be picked out by part of its text.
bool Has(const std::vector<Call>& texts, const std::string& needle)
{
    for (const Call& call : texts)
        if (call.text.find(needle) != std::string::npos)
            return true;
    return false;
}

// Screen columns of a text: one for a half-width character, two for a full-width one.
int Columns(const std::string& text)
{
    // Counts UTF-8 by byte: an ASCII byte counts 1, a lead byte of 0xC0 or above counts 2,
    // continuation bytes count 0; "Hi:" is 3 columns and a three-byte kana is 2.
    int columns = 0;
    for (unsigned char byte : text)
        if (byte < 0x80)
            columns += 1;
        else if (byte >= 0xC0)
            columns += 2;
    return columns;
}

// Only class and level are set; every other field of the record stays zero.
ProgressRecord Record(int cls, std::uint32_t level = 0)
{
    ProgressRecord record{};
    record.currentClass = static_cast<std::uint16_t>(cls);
    record.level = level;
    return record;
}

using RunnerTextsTest = GameTest;

TEST_F(RunnerTextsTest, HeaderShowsClassLevelStepAndModeOnlyWhenSet)
{
    struct Case {
        int cls;
        std::uint32_t level;
        std::uint16_t step;
        std::uint16_t mode;
        const char* top;
        const char* second;
        const char* third;  // nullptr: no third line
    };
    // Stored level 0 shows as level 1, and steps 5 and 6 show a word instead of their number. Mode
    // 0 draws no third line and modes 1 to 5 each name one.
    const Case cases[] = {
        {1, 0, 0, 0, "## Pゲーム(クラス:1)[123てんとりぃ]", "## (レベル:1)(ステップ:0)", nullptr},
        {2, 1, 4, 1, "## Pゲーム(クラス:2)[そらてんびん]", "## (レベル:2)(ステップ:4)", "## (クラスアップにちょうせん)"},
        {3, 2, 5, 2, "## Pゲーム(クラス:3)[たいるinたいる]", "## (レベル:3)(ステップ:かんりょう)",
         "## (ショートカットにちょうせん)"},
        {4, 3, 6, 3, "## Pゲーム(クラス:4)[しょうめんとっぱぁ]", "## (レベル:4)(ステップ:ボス)",
         "## (レベルボスにちょうせん)"},
        {2, 0, 7, 4, "## Pゲーム(クラス:2)[そらてんびん]", "## (レベル:1)(ステップ:7)", "## (さいスタートまち)"},
        {1, 0, 1, 5, "## Pゲーム(クラス:1)[123てんとりぃ]", "## (レベル:1)(ステップ:1)", "## (xxxxxxxxxxxxxxxx)"},
        // A mode from a damaged file names no text: no third line.
        {3, 0, 2, 6, "## Pゲーム(クラス:3)[たいるinたいる]", "## (レベル:1)(ステップ:2)", nullptr},
        {3, 0, 2, 0xFFFF, "## Pゲーム(クラス:3)[たいるinたいる]", "## (レベル:1)(ステップ:2)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        const ProgressRecord record = Record(c.cls, c.level);
        const auto texts = TextsOf([&] { RunnerHud(record, c.cls, c.step, c.mode); });
        ASSERT_EQ(texts.size(), c.third ? 3u : 2u);
        EXPECT_EQ(texts[0].text, c.top);
        EXPECT_EQ(texts[1].text, c.second);
        EXPECT_EQ(texts[0].x, 30);
        EXPECT_EQ(texts[0].y, 30);
        EXPECT_EQ(texts[1].y, 50);
        if (c.third) {
            EXPECT_EQ(texts[2].text, c.third);
            EXPECT_EQ(texts[2].y, 70);
        }
        // Every header line is green.
        for (const Call& call : texts)
            EXPECT_EQ(call.color, Green);
    }
}

TEST_F(RunnerTextsTest, ClassOneTopLineShowsResultDigitsClassFourFirst)
{
    // table[class][level]: entry 0x03 for class 1 at level 0.
    int table[4][4] = {};
    table[0][0] = 0x03;
    ProgressRecord record = Record(1);
    // Highest 0x123 prints as four hex digits, 0123.
    record.Highest = 0x123;
    auto texts = TextsOf([&] { RightColumn(record, 1, table); });
    ASSERT_NE(At(texts, 390, 4), nullptr);
    // The result holds one byte per class with class 4 first, so class 1's 0x03 ends the field.
    EXPECT_EQ(At(texts, 390, 4)->text, "Hi:0123 Result:00000003h");

    // Only the current level's column counts.
    int levels[4][4] = {{0x01, 0x11, 0x21, 0x31}, {0x02, 0x12, 0x22, 0x32}, {0x04, 0x14, 0x24, 0x34},
                        {0x08, 0x18, 0x28, 0xFF}};
    // At level 2 the bytes for classes 1 to 4 are 0x21, 0x22, 0x24, 0x28, printed in reverse as
    // 28242221; level 3 gives ff343231, with class 4's 0xFF in lower case.
    record.level = 2;
    texts = TextsOf([&] { RightColumn(record, 1, levels); });
    EXPECT_EQ(At(texts, 390, 4)->text, "Hi:0123 Result:28242221h");
    record.level = 3;
    texts = TextsOf([&] { RightColumn(record, 1, levels); });
    EXPECT_EQ(At(texts, 390, 4)->text, "Hi:0123 Result:ff343231h");

    // A level from a damaged file reads no entry beyond its row.
    for (std::uint32_t damaged : {4u, 5u, 0xFFFFFFFFu}) {
        record.level = damaged;
        texts = TextsOf([&] { RightColumn(record, 1, levels); });
        EXPECT_EQ(At(texts, 390, 4)->text, "Hi:0123 Result:00000000h");
    }
}

TEST_F(RunnerTextsTest, KeyListNamesTheOwnFKeyAsTheManualSave)
{
    int table[4][4] = {};
    struct Case {
        int cls;
        std::vector<std::pair<int, std::string>> lines;
    };
    // The current class's own F-key reads as the manual save in place of a move to that class; the
    // rows skip y 530.
    const Case cases[] = {
        {1,
         {{470, " Q :ゲームをぬける"},
          {490, " G :このかだいをあきらめる"},
          {510, " F1:しゅどうセーブ"},
          {550, " F2:クラス2へいどう"},
          {570, " F3:クラス3へいどう"},
          {590, " F4:クラス4へいどう"}}},
        {2,
         {{470, " Q :ゲームをぬける"},
          {490, " G :このかだいをあきらめる"},
          {510, " F1:クラス1へいどう"},
          {550, " F2:しゅどうセーブ"},
          {590, " F3:クラス3へいどう"},
          {610, " F4:クラス4へいどう"}}},
        {3,
         {{470, " Q :ゲームをぬける"},
          {490, " G :このかだいをあきらめる"},
          {510, " F1:クラス1へいどう"},
          {550, " F2:クラス2へいどう"},
          {590, " F3:しゅどうセーブ"},
          {630, " F4:クラス4へいどう"}}},
        {4,
         {{470, " Q :ゲームをぬける"},
          {490, " G :このかだいをあきらめる"},
          {510, " F1:クラス1へいどう"},
          {550, " F2:クラス2へいどう"},
          {590, " F3:クラス3へいどう"},
          {630, " F4:しゅどうセーブ"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        ProgressRecord record = Record(c.cls);
        record.Highest = 0x248;
        const auto texts = TextsOf([&] { RightColumn(record, c.cls, table); });
        // One header line plus six key lines; only class 1's header carries the Hi/Result digits,
        // the others print the highest value alone.
        ASSERT_EQ(texts.size(), 1 + c.lines.size());
        EXPECT_EQ(texts[0].text, c.cls == 1 ? "Hi:0248 Result:00000000h" : "Highest:0248");
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(texts[i + 1].x, 390);
            EXPECT_EQ(texts[i + 1].y, c.lines[i].first);
            EXPECT_EQ(texts[i + 1].text, c.lines[i].second);
            EXPECT_EQ(texts[i + 1].color, White);
        }
    }
}

TEST_F(RunnerTextsTest, StepTextsAreSuppressedUnlessEverythingIsQuiet)
{
    struct Case {
        std::uint16_t step;
        int timed;
        int celebration;
        int clearCount;
        bool classQuiet;
        bool due;
    };
    // Due only with a step other than 6, no timed message, no celebration, at least one clear and
    // a quiet class; each false case breaks one of these, and a single frame of celebration or 37
    // of timed message is enough to block.
    const Case cases[] = {
        {1, 0, 0, 1, true, true},   {4, 0, 0, 4, true, true},   {7, 0, 0, 2, true, true},
        {1, 0, 0, 0, true, false},  {6, 0, 0, 3, true, false},  {1, 600, 0, 1, true, false},
        {1, 37, 0, 1, true, false}, {1, 0, 100, 1, true, false}, {1, 0, 1, 1, true, false},
        {2, 0, 0, 2, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepTextsDue(c.step, c.timed, c.celebration, c.clearCount, c.classQuiet), c.due)
            << "step " << c.step << " timed " << c.timed << " celebration " << c.celebration << " clears "
            << c.clearCount << " quiet " << c.classQuiet;
}

TEST_F(RunnerTextsTest, StepTextsFollowClassAndClearCount)
{
    struct Case {
        int cls;
        int clearCount;
        std::size_t lines;
        int firstY;
        int firstColor;
        const char* first;
        const char* last;
    };
    // Two clears give two green lines from y 470; the other counts give yellow first lines from y
    // 510. Lines sit 20 pixels apart at x 30.
    const Case cases[] = {
        {1, 1, 5, 510, Yellow, "## もらえる[おめんじょう]はまだあるよ.", "## たんれんがやくだつからね."},
        {1, 2, 2, 470, Green, "## ほかのクラスにちょうせんするか", "## このままステップをあげるかはじゆうよ."},
        {1, 3, 5, 510, Yellow, "## もらえる[おめんじょう]はまだあるよ.", "## せんたくができるよ."},
        {1, 4, 4, 510, Yellow, "## もらえる[おめんじょう]は8つあるよ.", "## やくだつからクリアしておくのもありだよ."},
        {2, 2, 10, 470, Green, "## ほかのクラスにちょうせんするか", "## ほうほうもありだから…わすれないでね."},
        {2, 8, 4, 510, Yellow, "## たずねるホシは8つあるよ.", "## やくだつからクリアしておくのもありだよ."},
        {3, 1, 5, 510, Yellow, "## おたからはまだあるよ.", "## ときにクリアのけいれきがやくだつしね."},
        {3, 3, 5, 510, Yellow, "## おたからはまだあるよ.", "## せんたくできるからかんがえにいれてね."},
        {3, 4, 4, 510, Yellow, "## おたからは8つあるよ.", "## やくだつからもらっておくのもありだよ."},
        {4, 1, 5, 510, Yellow, "## かんもんはまだあるよ.", "## ときにクリアのけいれきがやくだつしね."},
        {4, 4, 5, 510, Yellow, "## かんもんは8つあるよ.", "## ここでのかつやくをきたいされていて…"},
        {4, 2, 2, 470, Green, "## ほかのクラスにちょうせんするか", "## このままステップをあげるかはじゆうよ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cls) + "/" + std::to_string(c.clearCount));
        const auto texts = TextsOf([&] { StepTexts(c.cls, c.clearCount); });
        ASSERT_EQ(texts.size(), c.lines);
        EXPECT_EQ(texts.front().text, c.first);
        EXPECT_EQ(texts.back().text, c.last);
        EXPECT_EQ(texts.front().y, c.firstY);
        EXPECT_EQ(texts.front().color, c.firstColor);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].x, 30);
            EXPECT_EQ(texts[i].y, c.firstY + 20 * static_cast<int>(i));
        }
    }
    // Class 2 with no clears draws nothing.
    EXPECT_TRUE(TextsOf([] { StepTexts(2, 0); }).empty());
}

TEST_F(RunnerTextsTest, IntroductionShowsItsGroupsAsTheCountdownRuns)
{
    ScreenResources resources{};
    // Lines drawn by group: A, A + B, A + B + C, at the frame values around each edge.
    struct Case {
        int cls;
        int f;
        std::size_t lines;
    };
    // Class 1 shows 3 lines from 599 down to 500, 6 from 499 and 9 from 299; classes 3 and 4 use
    // the same edges with 2, 6 and 8, and class 2's figures include its two example lines.
    const Case cases[] = {
        {1, 599, 3}, {1, 500, 3}, {1, 499, 6}, {1, 300, 6}, {1, 299, 9}, {1, 1, 9},
        {2, 599, 2 + 2}, {2, 499, 7 + 2}, {2, 299, 10 + 2},
        {3, 500, 2}, {3, 499, 6}, {3, 299, 8},
        {4, 599, 2}, {4, 499, 6}, {4, 299, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cls) + " at " + std::to_string(c.f));
        const ProgressRecord record = Record(c.cls);
        int frames = c.f;
        const auto texts = TextsOf([&] {
            EXPECT_EQ(IntroDisplay(record, resources, c.cls, frames, 4, 4, true), IntroGoesOn);
        });
        EXPECT_EQ(texts.size(), c.lines);
        // IntroDisplay leaves the countdown as it found it on these frames.
        EXPECT_EQ(frames, c.f);
    }

    const ProgressRecord record = Record(1);
    int frames = 299;
    const auto texts = TextsOf([&] { IntroDisplay(record, resources, 1, frames, 4, 4, true); });
    ASSERT_EQ(texts.size(), 9u);
    // The first line of each group shows its colour: green, then yellow, then pink for the last
    // group, which ends at y 630.
    EXPECT_EQ(texts[0].text, "## このクラスは[れんしゅうクラス].");
    EXPECT_EQ(texts[0].color, Green);
    EXPECT_EQ(texts[3].text, "## クリア(123てん)でゲームがかわるの.");
    EXPECT_EQ(texts[3].color, Yellow);
    EXPECT_EQ(texts[8].text, "## よめばだいじょうぶだからね～.");
    EXPECT_EQ(texts[8].color, Pink);
    EXPECT_EQ(texts[8].y, 630);
}

TEST_F(RunnerTextsTest, IntroductionStartsOverOnlyWhileItsLastGroupShows)
{
    ScreenResources resources{};
    struct Case {
        int cls;
        int class1Clears;
        int class2Clears;
        int framesAfter;
    };
    // framesAfter is the countdown after a frame that starts at 0: 600 when the introduction
    // starts over, 0 when it stays over.
    const Case cases[] = {
        {1, 3, 2, 600},  // classes 1 and 2 always start over
        {2, 0, 5, 600},
        {3, 0, 0, 600},  // classes 3 and 4 only before any practice
        {4, 0, 0, 600},
        {3, 1, 0, 0},
        {4, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        ProgressRecord record = Record(c.cls);
        record.clearCount[0] = static_cast<std::uint16_t>(c.class1Clears);
        record.clearCount[1] = static_cast<std::uint16_t>(c.class2Clears);
        int frames = 0;
        const auto texts = TextsOf([&] { IntroDisplay(record, resources, c.cls, frames, 4, 4, true); });
        EXPECT_EQ(frames, c.framesAfter);
        // Classes 3 and 4 draw the restart line only when they start over; classes 1 and 2 never
        // draw it.
        EXPECT_EQ(Has(texts, "F2/F1/Gをおしてやりなおしね!!"), c.cls >= 3 && c.framesAfter == 600);
    }
}

TEST_F(RunnerTextsTest, IntroductionEndsOnAnExitKeyAndClassTwoWaitsAtTheStart)
{
    ScreenResources resources{};
    for (int key : {KEY_INPUT_Q, KEY_INPUT_G, KEY_INPUT_F1, KEY_INPUT_F2, KEY_INPUT_F3, KEY_INPUT_F4}) {
        // One frame of hold counts as a press.
        KeyHoldFrames[key] = 1;
        for (int cls = 1; cls <= 4; ++cls) {
            const ProgressRecord record = Record(cls);
            int frames = 0;  // even on the frame that would start it over
            const auto texts = TextsOf([&] {
                // Any of the six exit keys ends the introduction for every class, leaves the
                // countdown at 0 instead of restarting it, and suppresses the example lines.
                EXPECT_EQ(IntroDisplay(record, resources, cls, frames, 4, 4, true), IntroLeftByKey);
            });
            EXPECT_EQ(frames, 0);
            EXPECT_FALSE(Has(texts, "たとえばひだり2"));
        }
        KeyHoldFrames[key] = 0;
    }

    // Class 2 away from [0, 0]: nothing drawn and no key taken; the count is the frame's.
    KeyHoldFrames[KEY_INPUT_Q] = 1;
    const ProgressRecord record = Record(2);
    int frames = 0;
    // With the last argument false class 2 returns IntroGoesOn without drawing or reading keys,
    // even with Q held.
    auto texts = TextsOf([&] { EXPECT_EQ(IntroDisplay(record, resources, 2, frames, 4, 4, false), IntroGoesOn); });
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(frames, 0);
    KeyHoldFrames[KEY_INPUT_Q] = 0;

    // At the start, with no key: the example lines at the bottom, drawn as they stand.
    frames = 450;
    texts = TextsOf([&] { IntroDisplay(record, resources, 2, frames, 4, 4, true); });
    const Call* example = At(texts, 30, 670);
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(example->text, "たとえばひだり2,みぎ1のこうかん(2→たいひ,1→あき,たいひ→あき)でみぎ");
    EXPECT_EQ(At(texts, 30, 690)->text, "に2うごく…そう,うごかすほうにおおくなるようこうかんすればいいのです.");
    EXPECT_EQ(example->color, White);
}

TEST_F(RunnerTextsTest, IntroductionMarkerWobblesAboutItsCellInClassesThreeAndFour)
{
    ScreenResources resources{};
    // 44 marks the marker's Graph call.
    resources.graphBox4 = 44;
    struct Case {
        int f;
        int x;
        int y;
    };
    // Cell (4, 4): centre (201, 281).
    const Case cases[] = {{8, 201, 278}, {1, 201, 278}, {2, 201, 284}, {11, 201, 284},
                          {4, 204, 281}, {5, 204, 281}, {6, 198, 281}, {599, 198, 281}};
    for (int cls : {3, 4})
        for (const Case& c : cases) {
            const ProgressRecord record = Record(cls);
            int frames = c.f;
            fake::BeginFrame();
            IntroDisplay(record, resources, cls, frames, 4, 4, true);
            std::vector<Call> graphs;
            for (const Call& call : fake::CurrentFrame().calls)
                if (call.kind == CallKind::Graph)
                    graphs.push_back(call);
            ASSERT_EQ(graphs.size(), 1u);
            EXPECT_EQ(graphs[0].handle, 44);
            EXPECT_EQ(graphs[0].x, c.x) << "f " << c.f;
            EXPECT_EQ(graphs[0].y, c.y) << "f " << c.f;
        }
    // Classes 1 and 2 draw no marker.
    for (int cls : {1, 2}) {
        const ProgressRecord record = Record(cls);
        int frames = 100;
        fake::BeginFrame();
        IntroDisplay(record, resources, cls, frames, 4, 4, true);
        EXPECT_EQ(fake::CountCalls(fake::CurrentFrame(), CallKind::Graph), 0);
    }
}

TEST_F(RunnerTextsTest, ClassFourWhispersComeAndGoWithItsCounter)
{
    struct Case {
        int t;
        std::vector<std::string> shown;
    };
    // The lines appear last first: the third at 10, the second from 15, the first from 20. From 21
    // the third goes, from 26 the second, and after 30 none shows; 60 and 100 show all three.
    const Case cases[] = {
        {9, {}},
        {10, {"あなたがあの…でんせつの…"}},
        {15, {"もしやあなたが…", "あなたがあの…でんせつの…"}},
        {20, {"もしや…", "もしやあなたが…", "あなたがあの…でんせつの…"}},
        {21, {"もしや…", "もしやあなたが…"}},
        {26, {"もしや…"}},
        {30, {"もしや…"}},
        {31, {}},
        {60, {"もしや…", "もしやあなたが…", "あなたがあの…でんせつの…"}},
        {100, {"もしや…", "もしやあなたが…", "あなたがあの…でんせつの…"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const auto texts = TextsOf([&] { Class4Whispers(1, true, 0, c.t); });
        // Each shown line is drawn twice, white and then pink 2 pixels right and down.
        ASSERT_EQ(texts.size(), 2 * c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            const Call& white = texts[2 * i];
            const Call& pink = texts[2 * i + 1];
            EXPECT_EQ(white.text, c.shown[i]);
            EXPECT_EQ(pink.text, c.shown[i]);
            EXPECT_EQ(white.color, White);
            EXPECT_EQ(pink.color, Pink);
            EXPECT_EQ(pink.x, white.x + 2);
            EXPECT_EQ(pink.y, white.y + 2);
        }
    }
    const auto firstLine = TextsOf([] { Class4Whispers(1, true, 0, 20); });
    // The first line starts at (163, 246); the third, texts[4], at (123, 206), 40 pixels left and
    // up.
    EXPECT_EQ(firstLine[0].x, 163);
    EXPECT_EQ(firstLine[0].y, 246);
    EXPECT_EQ(firstLine[4].x, 123);
    EXPECT_EQ(firstLine[4].y, 206);

    // Nothing is drawn at StepBoss, with the flag false, or with a nonzero third argument.
    EXPECT_TRUE(TextsOf([] { Class4Whispers(StepBoss, true, 0, 20); }).empty());
    EXPECT_TRUE(TextsOf([] { Class4Whispers(1, false, 0, 20); }).empty());
    EXPECT_TRUE(TextsOf([] { Class4Whispers(1, true, 50, 20); }).empty());
}

TEST_F(RunnerTextsTest, ClearLineBlinksInItsClassPhase)
{
    struct Case {
        int cls;
        int celebration;
        const char* text;
    };
    // The star phase differs per class: class 1 shows the hollow star only at 100; class 2 shows
    // it at 100 and 94; class 3 only at 95 here; class 4 at 99 and 89, with the filled star at 100
    // and 90.
    const Case cases[] = {
        {1, 100, "☆めんじょう[1つめ]ゲット!!"}, {1, 99, "★めんじょう[1つめ]ゲット!!"},
        {1, 95, "★めんじょう[1つめ]ゲット!!"},  {2, 100, "☆ホシ[1つめ]クリア!!"},
        {2, 96, "★ホシ[1つめ]クリア!!"},       {2, 94, "☆ホシ[1つめ]クリア!!"},
        {3, 100, "★おたから[1つめ]ゲット!!"},   {3, 95, "☆おたから[1つめ]ゲット!!"},
        {3, 1, "★おたから[1つめ]ゲット!!"},    {4, 100, "★かんもん[1つめ]つうか!!"},
        {4, 99, "☆かんもん[1つめ]つうか!!"},    {4, 90, "★かんもん[1つめ]つうか!!"},
        {4, 89, "☆かんもん[1つめ]つうか!!"},
    };
    for (const Case& c : cases) {
        const auto texts = TextsOf([&] { ClearLine(c.cls, 1, c.celebration); });
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text) << c.cls << " at " << c.celebration;
        EXPECT_EQ(texts[0].x, 390);
        EXPECT_EQ(texts[0].y, 110);
        EXPECT_EQ(texts[0].color, White);
    }
    // The second argument is the count shown in brackets.
    EXPECT_EQ(TextsOf([] { ClearLine(3, 3, 100); })[0].text, "★おたから[3つめ]ゲット!!");
}

TEST_F(RunnerTextsTest, ClearRecordTellsTheStoryOnTheFirstClearAndClosesOnTheLastFrame)
{
    struct Case {
        int cls;
        int n;
        int celebration;
        std::size_t rightLines;  // story lines at x = 390 from y = 470
        bool lowerLines;         // class 4's two lines at the bottom left
        bool closing;
    };
    // Story lines come only with n = 1 and only for classes 2 to 4: 12 for classes 2 and 3, 9 plus
    // the two lower lines for class 4. The rule and prompt close the record only when celebration
    // is 1.
    const Case cases[] = {
        {1, 1, 100, 0, false, false}, {2, 1, 100, 12, false, false}, {3, 1, 50, 12, false, false},
        {4, 1, 100, 9, true, false},  {2, 2, 100, 0, false, false},  {4, 3, 2, 0, false, false},
        {1, 1, 1, 0, false, true},    {2, 1, 1, 12, false, true},    {3, 5, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cls) + " n " + std::to_string(c.n) + " at " + std::to_string(c.celebration));
        const auto texts = TextsOf([&] { ClearRecordTexts(c.cls, c.n, c.celebration); });
        // Texts at x 390 from y 470 down are story lines, each 20 pixels below the last.
        std::size_t story = 0;
        for (const Call& call : texts)
            if (call.x == 390 && call.y >= 470) {
                EXPECT_EQ(call.y, 470 + 20 * static_cast<int>(story));
                EXPECT_EQ(call.color, White);
                ++story;
            }
        EXPECT_EQ(story, c.rightLines);
        EXPECT_EQ(At(texts, 30, 670) != nullptr, c.lowerLines);
        EXPECT_EQ(At(texts, 30, 690) != nullptr, c.lowerLines);
        const Call* rule = At(texts, 390, 130);
        const Call* prompt = At(texts, 390, 150);
        ASSERT_EQ(rule != nullptr, c.closing);
        ASSERT_EQ(prompt != nullptr, c.closing);
        if (c.closing) {
            EXPECT_EQ(rule->text, "-------------------------");
            EXPECT_EQ(prompt->text, "[どこかをおす]:つぎへ");
            EXPECT_EQ(prompt->color, Green);
        }
    }
    EXPECT_EQ(TextsOf([] { FirstClearStory(2); })[0].text, "たずねたホシがあおくみえる");
    EXPECT_EQ(TextsOf([] { FirstClearStory(3); })[0].text, "ここにかくしたおたからは");
    const auto story4 = TextsOf([] { FirstClearStory(4); });
    EXPECT_EQ(story4[0].text, "ここでのたたかいにぎもんが");
    // rfind at position 0 checks that the lower text starts with these words.
    EXPECT_EQ(At(story4, 30, 670)->text.rfind("ひとつつけくわえておくが…", 0), 0u);
}

TEST_F(RunnerTextsTest, VerdictCountsTheStoredStepsWithTheOwnClassOneAhead)
{
    struct Case {
        int own;
        std::uint16_t steps[4];
        bool ticket;
    };
    const Case cases[] = {
        {1, {1, 5, 5, 0}, false},  // own stored at step 1: always a good job
        {1, {2, 5, 5, 0}, true},   // two classes at four clears
        {3, {0, 5, 4, 0}, true},   // the own class at step 4 counts as above 4
        {3, {0, 5, 3, 0}, false},
        {2, {2, 2, 2, 2}, false},  // only the own class moves above 2
        {2, {3, 2, 3, 3}, true},   // all four above 2 once the own class moves on
        {2, {3, 2, 3, 2}, false},
        {4, {5, 5, 5, 2}, true},   // S = 3, A = 3
        {4, {6, 7, 0, 2}, true},   // boss steps count as above 4
        {4, {0, 0, 0, 7}, false},
    };
    for (const Case& c : cases) {
        ProgressRecord record = Record(c.own);
        // ChallengeTicketWon reads these stored steps, counting the own class one step ahead.
        for (int i = 0; i < 4; ++i)
            record.classStep[i] = c.steps[i];
        EXPECT_EQ(ChallengeTicketWon(record, c.own), c.ticket)
            << "own " << c.own << " steps " << c.steps[0] << c.steps[1] << c.steps[2] << c.steps[3];
    }
}

TEST_F(RunnerTextsTest, CelebrationShowsVerdictOrBossLineAndEnding)
{
    int table[4][4] = {};
    ProgressRecord record = Record(2);
    // Class 2 stored at 2 and classes 1 and 3 at 5; inside the loop the own class is stored at 5
    // for classes 1 and 3 and 2 for classes 2 and 4, and every class must show the ticket line.
    record.classStep[0] = 5;
    record.classStep[2] = 5;
    record.classStep[1] = 2;
    for (int cls : {1, 2, 3, 4}) {
        record.currentClass = static_cast<std::uint16_t>(cls);
        record.classStep[cls - 1] = cls == 1 || cls == 3 ? 5 : 2;
        auto texts = TextsOf([&] { CelebrationTexts(record, cls, table, 99); });
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "## ★ちょうせんけんゲット!!");
        EXPECT_EQ(texts[0].x, 30);
        EXPECT_EQ(texts[0].y, 470);
        EXPECT_EQ(texts[0].color, Green);
        // 99 draws the filled star and 94 the hollow one for every class.
        texts = TextsOf([&] { CelebrationTexts(record, cls, table, 94); });
        EXPECT_EQ(texts[0].text, "## ☆ちょうせんけんゲット!!");
    }
    // Every step at 0, so no ticket: the hollow-star good job at frame 0.
    record = Record(1);
    EXPECT_EQ(TextsOf([&] { CelebrationTexts(record, 1, table, 0); })[0].text, "## ☆グッドジョブ!!");

    // A boss win: the boss line blinks in the class's phase, then the ending.
    struct Case {
        int cls;
        int v;
        const char* line;
    };
    const Case cases[] = {{1, 99, "## ★ボスにしょうり!!"}, {2, 4, "## ☆ボスにしょうり!!"},
                          {3, 99, "## ☆ボスにしょうり!!"}, {4, 4, "## ★ボスにしょうり!!"}};
    for (const Case& c : cases) {
        // Stored level 2 with highest 0 and an empty table, so the ending after the boss line is
        // EndingLevel3, whose first line is checked.
        record = Record(c.cls, 2);
        record.classStep[c.cls - 1] = StepBoss;
        const auto texts = TextsOf([&] { CelebrationTexts(record, c.cls, table, c.v); });
        // One boss line plus EndingLevel3's 8 lines from y 490.
        ASSERT_EQ(texts.size(), 1u + 8u);
        EXPECT_EQ(texts[0].text, c.line);
        EXPECT_EQ(texts[0].color, Green);
        EXPECT_EQ(texts[1].text, "おみごと!! そなたはこのレベルのこんなん");
        EXPECT_EQ(texts[1].y, 490);
    }
}

TEST_F(RunnerTextsTest, EndingIsChosenByTheFirstRuleThatHolds)
{
    int none[4][4] = {};
    int all[4][4];
    for (auto& row : all)
        for (int& entry : row)
            entry = 0xFF;
    int allButOne[4][4];
    for (int c = 0; c < 4; ++c)
        for (int l = 0; l < 4; ++l)
            allButOne[c][l] = 0xFF;
    // One entry short of 0xFF is enough to lose the all-cleared ending.
    allButOne[2][1] = 0x7F;

    struct Case {
        int (*table)[4];
        std::uint16_t highest;
        std::uint32_t level;
        int ending;
    };
    // Rules in order: every entry 0xFF wins whatever the highest value; then a highest of 0x448 or
    // 0x481, but not 0x447, gives EndingHighestReached at any level; then stored levels 1, 2, 3
    // give EndingLevel2, 3, 4, and level 0 or any level past 3 gives EndingLevel1.
    const Case cases[] = {
        {all, 0x120, 3, EndingAllCleared},         {all, 0x448, 0, EndingAllCleared},
        {allButOne, 0x448, 3, EndingHighestReached}, {none, 0x448, 0, EndingHighestReached},
        {none, 0x481, 1, EndingHighestReached},    {allButOne, 0x447, 1, EndingLevel2},
        {none, 0x347, 2, EndingLevel3},            {none, 0x447, 3, EndingLevel4},
        {none, 0x148, 0, EndingLevel1},            {none, 0x148, 4, EndingLevel1},
        {none, 0x148, 0xFFFFFFFF, EndingLevel1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseEnding(c.table, c.highest, c.level), c.ending)
            << std::hex << c.highest << " level " << c.level;
}

TEST_F(RunnerTextsTest, EndingsKeepTheirLinesColoursAndFirstLines)
{
    struct Case {
        int ending;
        std::size_t lines;
        std::vector<int> yellowYs;
        const char* first;
    };
    // Rows run from y 490, 20 apart; yellowYs lists the rows drawn in yellow, all others are
    // white.
    const Case cases[] = {
        {EndingAllCleared, 11, {650, 670, 690}, "おみごと!! ぜんレベルで[ぜんクリア]"},
        {EndingHighestReached, 11, {590, 610, 630, 650, 670}, "おみごと!! [Lv.4:クラス4:ぜん8クリア]"},
        {EndingLevel2, 8, {530, 550}, "おみごと!! そなたはこのレベルのかだいも"},
        {EndingLevel3, 8, {530, 550}, "おみごと!! そなたはこのレベルのこんなん"},
        {EndingLevel4, 11, {530, 550, 570, 590}, "おみごと!! そなたはこのレベルのしれんも"},
        {EndingLevel1, 8, {530, 550}, "おみごと!! そなたは…みこんだとおりの"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        const auto texts = TextsOf([&] { EndingTexts(c.ending); });
        ASSERT_EQ(texts.size(), c.lines);
        EXPECT_EQ(texts[0].text, c.first);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int y = 490 + 20 * static_cast<int>(i);
            EXPECT_EQ(texts[i].x, 30);
            EXPECT_EQ(texts[i].y, y);
            const bool yellow = std::find(c.yellowYs.begin(), c.yellowYs.end(), y) != c.yellowYs.end();
            EXPECT_EQ(texts[i].color, yellow ? Yellow : White) << "y " << y;
        }
    }
    EXPECT_EQ(At(TextsOf([] { EndingTexts(EndingLevel4); }), 30, 590)->text,
              "かくレベルさいこう[89]てんのしかけです.");
    // Endings 0 and 7 fall outside 1 to 6 and draw nothing.
    EXPECT_TRUE(TextsOf([] { EndingTexts(0); }).empty());
    EXPECT_TRUE(TextsOf([] { EndingTexts(7); }).empty());
}

// Every text of these tables at size 16 and within the 640-pixel screen (a half-width
// character is 8 pixels at size 16).
TEST_F(RunnerTextsTest, EveryTextIsDrawnAtSixteenAndFitsOnTheScreen)
{
    int table[4][4] = {};
    ScreenResources resources{};
    std::vector<Call> all;
    // Appends each drawing's texts to all, so one pass below checks every table.
    auto collect = [&](const std::function<void()>& draw) {
        const auto texts = TextsOf(draw);
        all.insert(all.end(), texts.begin(), texts.end());
    };
    for (int cls = 1; cls <= 4; ++cls) {
        ProgressRecord record = Record(cls, 3);
        record.Highest = 0x448;
        // Steps 1, 5 and 6 cover a numbered step and the two worded ones, each with modes 0 to 5.
        for (std::uint16_t step : {1, 5, 6})
            for (std::uint16_t mode = 0; mode <= 5; ++mode)
                collect([&] { RunnerHud(record, cls, step, mode); });
        collect([&] { RightColumn(record, cls, table); });
        for (int clears = 1; clears <= 4; ++clears)
            collect([&] { StepTexts(cls, clears); });
        int frames = 0;
        collect([&] { IntroDisplay(record, resources, cls, frames, 4, 4, true); });
        collect([&] { ClearRecordTexts(cls, 1, 1); });
        record.classStep[cls - 1] = 3;
        collect([&] { CelebrationTexts(record, cls, table, 3); });
    }
    collect([] { Class4Whispers(1, true, 0, 20); });
    for (int ending = 1; ending <= 6; ++ending)
        collect([&] { EndingTexts(ending); });

    // More than 200 texts keep the loop below from passing on an empty list.
    ASSERT_GT(all.size(), 200u);
    for (const Call& call : all) {
        EXPECT_EQ(call.size, 16) << call.text;
        // At 8 pixels a column, a text at x 390 may take 31 columns, ending at 638.
        EXPECT_LE(call.x + 8 * Columns(call.text), 640) << call.text;
    }
    // The font size still set after all the drawings is 16.
    EXPECT_EQ(fake::FontSize(), 16);
}

}  // namespace
