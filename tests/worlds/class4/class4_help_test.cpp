/*
 * Tests the help and hint texts of the class 4 stage screen by feeding fake input frames through
 * the Class4Test fixture and checking the text and graph calls recorded for the last frame.
 * Fixture tests start the stage in SetUp, then press, hold, move and release on board cells with
 * Run(fake::OnCell(row, col, held)), and check with ShowsAt what stands at fixed pixel positions.
 * Some tests call DrawPieceHelp or DrawRingHints directly on a freshly reset fake frame and
 * compare the whole ordered list of texts. The first-visit tests skip StartStage and step the
 * stage runner themselves, so the introduction can be watched from its first frame.
 */
#include <string>
#include <vector>

#include "tests/worlds/class4/class4_test_support.h"
#include "worlds/class4/class4_help.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_program.h"

namespace {

// Fixture that starts the stage before each test and adds two queries over the calls recorded for
// the last frame.
class Class4HelpTest : public Class4Test {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that record and resources are prepared before StartStage
        // uses them.
        Class4Test::SetUp();
        StartStage();
    }
    // Any help text of the interior below its heading line (the marks of the ring's
    // pieces stand in rows 0 and 8, columns 0 and 8).
    bool HelpLinesShown() const
    {
        // The lower y bound of 166 leaves out the heading line at y 146, so a heading shown alone
        // counts as no help.
        for (const fake::Call& call : Last().calls)
            if (call.kind == fake::CallKind::Text && call.x >= 60 && call.x < 300 && call.y >= 166 && call.y <= 406)
                return true;
        return false;
    }
    // Counts the graph calls that draw PlateHandle in the last frame, which is how the tests count
    // the command plates of an opened list.
    int PlatesDrawn() const
    {
        int n = 0;
        for (const fake::Call& call : Last().calls)
            n += call.kind == fake::CallKind::Graph && call.handle == PlateHandle;
        return n;
    }
};

// ---- What a press shows while the button is held, case by case, in their order -----------

TEST_F(Class4HelpTest, WhileTheProgramRunsEveryPressShowsThePlayingNoticeOnly)
{
    Register(CmdForward);
    Compile();
    // Guards the premise: with the program running, the loop below checks the notice and not the
    // normal help.
    ASSERT_EQ(Program().ProgramRunning, 1);
    // (7,7) is among the cells, so the notice must win even over the cell that opens the rules
    // page in the other tests.
    for (BoardCell cell : {BoardCell{2, 1}, BoardCell{1, 1}, BoardCell{7, 7}, BoardCell{3, 4}}) {
        SCOPED_TRACE(testing::Message() << cell.row << "," << cell.col);
        Run(fake::OnCell(cell.row, cell.col, true));
        EXPECT_TRUE(ShowsAt(63, 146, "プレイちゅう!!"));
        EXPECT_TRUE(ShowsAt(63, 166, "せんたくなどのそうさはできません."));
        EXPECT_FALSE(Shows("Aせんようわざ(あしわざ)れんぞく")) << "not as a refused pair";
        EXPECT_FALSE(Shows("ルール:"));
        EXPECT_FALSE(Shows("すすむ"));
        // Each cell is released so the next one starts with nothing held.
        Run(fake::OnCell(cell.row, cell.col, false));
    }
}

TEST_F(Class4HelpTest, ARefusedPickExplainsThePairRuleWhereverItIsHeld)
{
    Register(CmdForward);
    Run(fake::OnCell(3, 1, true));  // もどる after すすむ
    // The refusal text runs down from y 346 at x 63 and replaces the bottom-left lines.
    EXPECT_TRUE(ShowsAt(63, 346, "Aせんようわざ(あしわざ)れんぞく"));
    EXPECT_TRUE(ShowsAt(63, 366, "Bせんようわざ(てわざ)れんぞくに"));
    EXPECT_TRUE(ShowsAt(63, 386, "がいとうするものはえらべません!!"));
    EXPECT_TRUE(ShowsAt(63, 486, "このホシをうばったあいてにひどい"));
    EXPECT_TRUE(ShowsAt(63, 686, "もんだいないから,くふうしてね～"));
    EXPECT_FALSE(BottomLeftLinesShown());
    // Moving the held press onto (7,7) keeps the refusal and does not bring up the rules page.
    Run(fake::OnCell(7, 7, true));
    EXPECT_TRUE(Shows("がいとうするものはえらべません!!")) << "before the rules button";
    EXPECT_FALSE(Shows("ルール:"));
    // Releasing elsewhere selects nothing, because the refused pick was never taken.
    Run(fake::OnCell(3, 4, false));
    EXPECT_EQ(Interface().heldValue, 0) << "nothing registered, nothing selected";
    Run(fake::Idle());
    EXPECT_FALSE(Shows("がいとうするものはえらべません!!")) << "gone after the release";
    EXPECT_EQ(Interface().RulesPopupState, PopupClosed) << "the refusal came first";
}

TEST_F(Class4HelpTest, ASelectionOverTheRulesButtonOpensNothing)
{
    // The command dragged from (2,1) is released on the rules cell. The popup stays closed, no key
    // wait is asked for, and the command's text stays at its help row.
    Drag({2, 1}, {4, 6});
    Run(fake::OnCell(7, 7, false));
    EXPECT_FALSE(Shows("ルール:"));
    EXPECT_EQ(WaitKeys(), 0);
    EXPECT_TRUE(ShowsAt(63, 186, "すすむ"));
}

TEST_F(Class4HelpTest, HeldHeadsAndCommandsOpenTheRulesPageOverTheirOwnHelp)
{
    // List heads (1,1) and (1,5), the hint (2,4), a command (2,1) and a ring opponent (8,3). Each
    // is held and then moved onto (7,7), where the rules page replaces its own help.
    for (BoardCell from : {BoardCell{1, 1}, BoardCell{1, 5}, BoardCell{2, 4}, BoardCell{2, 1}, BoardCell{8, 3}}) {
        SCOPED_TRACE(testing::Message() << from.row << "," << from.col);
        Run(fake::OnCell(from.row, from.col, true));
        Run(fake::OnCell(7, 7, true));
        EXPECT_TRUE(ShowsAt(61, 146, "ルール:"));
        EXPECT_TRUE(ShowsAt(181, 266, "ＯＫ"));
        EXPECT_TRUE(ShowsAt(61, 406, "まもり/せめをしながらすすむ."));
        EXPECT_FALSE(Shows("▼わざリストＡ"));
        EXPECT_FALSE(Shows("▼わざリストＢ"));
        EXPECT_FALSE(ShowsAt(63, 186, "すすむ"));
        EXPECT_FALSE(Shows("あいてブロック[や]:"));
        Run(fake::OnCell(4, 6, false));
        // The popup and the held value are reset by hand so that the next case starts closed.
        Interface().RulesPopupState = PopupClosed;
        Interface().heldValue = 0;
    }
}

TEST_F(Class4HelpTest, TheHintShowsOnItsOwnCellOnly)
{
    Run(fake::OnCell(2, 4, true));
    EXPECT_TRUE(ShowsAt(63, 186, "こうりゃく"));
    EXPECT_TRUE(ShowsAt(63, 406, "↓↓↓"));
    EXPECT_TRUE(ShowsAt(63, 466, "↓↓↓"));
    EXPECT_TRUE(ShowsAt(63, 666, "--(せめ/まもりのあと/さきをくふう)"));
    // The neighbouring cell (2,5) shows neither the hint nor any other help line.
    Run(fake::OnCell(2, 5, true));
    EXPECT_FALSE(ShowsAt(63, 186, "こうりゃく"));
    EXPECT_FALSE(HelpLinesShown());
}

TEST_F(Class4HelpTest, PiecesOfTheRingDescribeThemselvesWhereverThePointerGoes)
{
    struct Case {
        BoardCell cell;
        const char* heading;
        int y;
        const char* line;
    };
    // Normal template 0 at step 1: や ひ や ひ from the goal, the robot at (8,6).
    const Case cases[] = {
        {{8, 6}, "みかたブロック:", 406, "☆[や]のヨロイでは[ひ]にまける"},
        {{8, 1}, "あいてブロック[や]:", 246, "せんとうで[や]をはなってくる."},
        {{8, 2}, "あいてブロック[ひ]:", 246, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Run(fake::OnCell(c.cell.row, c.cell.col, true));
        // The heading appears at once on the pressed piece, and stays after the pointer moves to
        // (4,4): the help follows the pressed cell, not the hovered one.
        EXPECT_TRUE(ShowsAt(61, 146, c.heading));
        Run(fake::OnCell(4, 4, true));
        EXPECT_TRUE(ShowsAt(61, 146, c.heading));
        EXPECT_TRUE(ShowsAt(61, c.y, c.line));
        Run(fake::OnCell(4, 4, false));
        // One idle frame after the release is enough to clear the piece's help.
        Run(fake::Idle());
        EXPECT_FALSE(Shows(c.heading));
    }
    // The goal, the cross block and the monument explain nothing.
    for (BoardCell cell : {BoardCell{8, 0}, BoardCell{8, 8}, BoardCell{4, 4}}) {
        // The same cell is pressed on two frames because the press is taken only after that cell
        // has been drawn.
        Run(fake::OnCell(cell.row, cell.col, true));
        Run(fake::OnCell(cell.row, cell.col, true));
        EXPECT_FALSE(HelpLinesShown());
        Run(fake::OnCell(cell.row, cell.col, false));
    }
}

// Draws the piece help for each value from RobotFirst to RobotLast. Every value must give the same
// 12 texts as RobotFirst.
TEST(Class4PieceHelp, EveryRobotValueShowsTheSameBlock)
{
    std::vector<std::string> first;
    for (int value = RobotFirst; value <= RobotLast; ++value) {
        // Resetting the fake before each value keeps each frame holding only this one call's
        // texts.
        fake::Reset({fake::Idle()});
        fake::BeginFrame();
        DrawPieceHelp(value);
        const std::vector<std::string> texts = fake::Texts(fake::CurrentFrame());
        if (value == RobotFirst)
            first = texts;
        EXPECT_EQ(texts, first) << value;
    }
    EXPECT_EQ(first.size(), 12u);
}

TEST_F(Class4HelpTest, TheOpenedListsShowTheirCommandsOnPlates)
{
    // The press is taken after its own cell is drawn: count on the frame after it.
    Run(fake::OnCell(1, 1, true));
    Run(fake::OnCell(1, 1, true));
    // List A puts 17 plates on the frame after the press; list B puts 18.
    EXPECT_EQ(PlatesDrawn(), 17);
    EXPECT_TRUE(ShowsAt(63, 146, "▼わざリストＡ"));
    EXPECT_TRUE(ShowsAt(143, 186, "みぎにむく"));
    EXPECT_TRUE(ShowsAt(183, 306, "なし"));
    EXPECT_TRUE(ShowsAt(263, 386, "x5"));
    EXPECT_FALSE(Shows("まえからとる"));
    Run(fake::OnCell(1, 1, false));
    Run(fake::OnCell(1, 5, true));
    Run(fake::OnCell(1, 5, true));
    EXPECT_EQ(PlatesDrawn(), 18);
    EXPECT_TRUE(ShowsAt(223, 146, "▼わざリストＢ"));
    EXPECT_TRUE(ShowsAt(103, 186, "みぎにむく"));
    EXPECT_TRUE(ShowsAt(223, 226, "うしろからとる"));
    EXPECT_TRUE(ShowsAt(63, 346, "けいいx1"));
    EXPECT_FALSE(Shows("すすむ"));
}

TEST_F(Class4HelpTest, TheHelpOfAListIsChosenByTheHoveredCell)
{
    struct Case {
        BoardCell head;
        BoardCell hovered;
        int x, y;
        const char* text;  // nullptr: the heading alone
    };
    // Help for list A, and for cells outside column 5 under list B, stands at x 223. Help for list
    // B's own column-5 cells stands at x 63.
    const Case cases[] = {
        {{1, 1}, {2, 1}, 223, 166, "〇にむけて1つ"},
        {{1, 1}, {3, 1}, 223, 166, "×にむけて1つ"},
        {{1, 1}, {4, 1}, 223, 366, "プレイかいし."},
        {{1, 1}, {5, 1}, 223, 286, "のにつかう."},
        // List A explains みぎにむく on (2,2), where list B shows it, and not on its own (2,3).
        {{1, 1}, {2, 2}, 223, 266, "のほうをむく"},
        {{1, 1}, {2, 3}, 0, 0, nullptr},
        {{1, 1}, {5, 4}, 223, 166, "なにもしない."},
        {{1, 1}, {6, 5}, 223, 186, "あいてのなくな"},
        {{1, 1}, {7, 3}, 223, 186, "みずからたお"},
        {{1, 1}, {7, 6}, 223, 326, "れいとおなじよ."},
        {{1, 1}, {2, 5}, 0, 0, nullptr},
        {{1, 5}, {2, 5}, 63, 166, "〇のほうこうの"},
        {{1, 5}, {3, 5}, 63, 406, "のにつかえるね."},
        {{1, 5}, {4, 5}, 63, 226, "おく.まえの"},
        {{1, 5}, {5, 5}, 63, 366, "ひねるべき."},
        {{1, 5}, {5, 4}, 223, 166, "なにもしない."},
        {{1, 5}, {2, 2}, 223, 266, "のほうをむく"},
        {{1, 5}, {5, 1}, 223, 286, "ためにつかう."},
        {{1, 5}, {6, 1}, 223, 186, "やぶれてきえた"},
        {{1, 5}, {7, 4}, 223, 186, "みずからたお"},
        {{1, 5}, {2, 1}, 0, 0, nullptr},
        {{1, 5}, {4, 4}, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "head " << c.head.col << " over " << c.hovered.row << "," << c.hovered.col);
        Run(fake::OnCell(c.head.row, c.head.col, true));
        Run(fake::OnCell(c.hovered.row, c.hovered.col, true));
        EXPECT_TRUE(c.head.col == 1 ? ShowsAt(63, 146, "▼わざリストＡ") : ShowsAt(223, 146, "▼わざリストＢ"));
        if (c.text != nullptr)
            EXPECT_TRUE(ShowsAt(c.x, c.y, c.text));
        else
            EXPECT_FALSE(HelpLinesShown());
        // Releasing on (4,6) ends the press before the next case.
        Run(fake::OnCell(4, 6, false));
    }
}

TEST_F(Class4HelpTest, AnyCellOfTheMultiplesRowsShowsTheWholeRow)
{
    Run(fake::OnCell(1, 5, true));
    // Hovering (6,5) under list B draws the whole row as 5 plates at y 361. Moving to (7,3)
    // switches to the row at y 386.
    Run(fake::OnCell(6, 5, true));
    EXPECT_EQ(PlatesDrawn(), 5);
    for (int x : {81, 161, 201, 241, 281}) {
        bool plate = false;
        for (const fake::Call& call : Last().calls)
            plate = plate || (call.kind == fake::CallKind::Graph && call.x == x && call.y == 361);
        EXPECT_TRUE(plate) << x;
    }
    EXPECT_TRUE(ShowsAt(63, 346, "けいいx1"));
    EXPECT_TRUE(ShowsAt(263, 346, "x5"));
    Run(fake::OnCell(7, 3, true));
    EXPECT_TRUE(ShowsAt(63, 386, "しゃいx1"));
    EXPECT_TRUE(ShowsAt(143, 386, "x2"));
}

TEST_F(Class4HelpTest, ADraggedCommandShowsOnTheHoveredCellWithTheButton)
{
    // The held command follows the pointer onto the hovered cell as a plate.
    Run(fake::OnCell(2, 5, true));  // まえからとる, pressed where nothing is drawn
    Run(fake::OnCell(5, 6, true));
    EXPECT_TRUE(ShowsAt(263, 306, "まえからとる"));
    EXPECT_EQ(PictureOn(5, 6), PlateHandle);
    EXPECT_TRUE(ShowsAt(183, 226, "とう"));
    EXPECT_TRUE(ShowsAt(183, 246, "ろく"));
    EXPECT_FALSE(Shows("▼わざリストＡ  ")) << "the interface hides while something is held";
}

// ---- Without a press: the rules panel and the lines at the bottom left ---------------------

TEST_F(Class4HelpTest, TheBottomLeftLinesGoWhileAnythingIsHeld)
{
    record.level = 1;  // Lv.2, class 4 cleared there: the story of a higher level
    Run(fake::Idle());
    EXPECT_TRUE(ShowsAt(30, 470, "## まえのレベルよりすこしむずかしいよ."));
    EXPECT_TRUE(ShowsAt(30, 610, "## ちゅうおうのせきひがわをむいてけいれい"));
    EXPECT_TRUE(ShowsAt(390, 110, "ゴールブロック〇をめざして"));
    for (BoardCell cell : {BoardCell{4, 6}, BoardCell{2, 1}, BoardCell{8, 6}}) {
        Run(fake::OnCell(cell.row, cell.col, true));
        EXPECT_FALSE(BottomLeftLinesShown()) << cell.row << "," << cell.col;
        EXPECT_TRUE(ShowsAt(390, 110, "ゴールブロック〇をめざして"));
        Run(fake::OnCell(cell.row, cell.col, false));
        EXPECT_TRUE(BottomLeftLinesShown()) << "back with the release, a selection or not";
    }
}

TEST_F(Class4HelpTest, TheStepTextsStandThereFromTheFirstClearOnAndGoWhileHeld)
{
    // One clear of step 3 is enough to add the step line at y 510.
    record.clearCount[3] = 1;
    Run(fake::Idle());
    EXPECT_TRUE(ShowsAt(30, 510, "## かんもんはまだあるよ."));
    Run(fake::OnCell(1, 1, true));
    EXPECT_FALSE(BottomLeftLinesShown());
}

// Fixture without StartStage, so the tests can drive the stage runner from its very first frame.
class Class4FirstVisitTest : public Class4Test {};

TEST_F(Class4FirstVisitTest, TheIntroductionKeepsTheBottomLeftLinesAndThePointerAway)
{
    record.resultBytes[4 * 3 + 1] = 0;  // class 4 never cleared
    record.clearCount[0] = 1;           // the introduction runs once
    fake::Append(fake::OnCell(1, 1, true), 600);
    // Each of the 600 frames refreshes the key hold and runs the runner directly. On all of them
    // the introduction keeps the bottom-left lines and any list hidden, while the rules panel
    // shows.
    for (int f = 0; f < 600; ++f) {
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        ASSERT_EQ(Class4StageRunner(record, resources, step, mode), RunnerContinue);
        ASSERT_FALSE(Shows("## このクラスでかんもんをとっぱすることが")) << f;
        ASSERT_FALSE(Shows("▼わざリストＡ")) << "no press during the introduction " << f;
        ASSERT_TRUE(ShowsAt(390, 110, "ゴールブロック〇をめざして")) << f;
    }
    // The first idle frame after the introduction brings the first-visit lines back.
    Run(fake::Idle());
    EXPECT_TRUE(ShowsAt(30, 470, "## このクラスでかんもんをとっぱすることが"));
    EXPECT_TRUE(ShowsAt(30, 510, "## あなたをまねいたあのかたがそうだと…"));
}

TEST_F(Class4FirstVisitTest, TheWhispersComeWithTheIntroductionBeforeTheRulesPanel)
{
    record.resultBytes[4 * 3 + 1] = 0;
    struct Whisper {
        const char* text;
        int from, to;
    };
    // Each window is inclusive and counts on the phase counter modulo 40. At t=25, for example,
    // the first two whispers show and the third does not.
    const Whisper whispers[] = {{"もしや…", 20, 30}, {"もしやあなたが…", 15, 25}, {"あなたがあの…でんせつの…", 10, 20}};
    for (int f = 0; f < 60; ++f) {
        Run(fake::Idle());
        const int t = PhaseCounterValue() % 40;
        const auto texts = fake::Texts(Last());
        std::size_t rules = 0;
        // Finds the first rules panel text. Every whisper must come before it, twice inside its
        // window and not at all outside it.
        while (rules < texts.size() && texts[rules] != "ゴールブロック〇をめざして")
            ++rules;
        ASSERT_LT(rules, texts.size());
        for (const Whisper& w : whispers) {
            int before = 0, after = 0;
            for (std::size_t i = 0; i < texts.size(); ++i)
                (i < rules ? before : after) += texts[i] == w.text;
            EXPECT_EQ(before, t >= w.from && t <= w.to ? 2 : 0) << w.text << " at " << t;
            EXPECT_EQ(after, 0) << w.text;
        }
    }
}

// Calls DrawRingHints directly. A step-1 first visit shows its three lines, a clear on any row or
// a clear count hides them, and step 2 adds the condition lines with a level-dependent tail.
TEST(Class4RingHints, TheBottomLeftLinesByStepLevelAndClears)
{
    struct Case {
        std::uint16_t step;
        std::uint32_t level;
        int clearCount;
        bool clearedSomewhere;
        std::vector<std::string> texts;
    };
    const std::vector<std::string> firstVisit = {
        "## このクラスでかんもんをとっぱすることが", "## このははなるホシのみらいにつながるの.",
        "## あなたをまねいたあのかたがそうだと…"};
    const std::vector<std::string> higher = {"## まえのレベルよりすこしむずかしいよ.",
                                             "## あなたをしんじるあのかたからのしれん.",
                                             "## そのかたこそ,でんせつのくにの…"};
    const std::vector<std::string> conditions = {"## このレベルのじょうけん：", "## やぶれたあいてへおもいをつたえるため",
                                                 "## ゴールにとうたつするまでに…"};
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> lv3 = {"## ちゅうおうのせきひがわをむいてけいれい&",
                                          "## きえたあいてのかずだけけいいをしめす"};
    const std::vector<std::string> lv4 = {"## ちゅうおうのせきひがわをむいてけいれい&",
                                          "## きえたあいてのかずだけけいいをしめし,",
                                          "## みずからたおしたかずだけしゃいをしめす"};
    const Case cases[] = {
        {1, 0, 0, false, firstVisit},
        {1, 0, 0, true, {}},
        {3, 0, 2, false, {}},
        {2, 2, 0, false, join(join(firstVisit, conditions), lv3)},
        {2, 1, 0, true, join(join(higher, conditions), {"## ちゅうおうのせきひがわをむいてけいれい"})},
        {2, 3, 0, true, join(join(higher, conditions), lv4)},
        {2, 9, 0, true, join(join(higher, conditions), lv4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " level " << c.level << " count " << c.clearCount);
        // The second entry of the row stands for a clear of class 4 at some level.
        const int row[4] = {0, c.clearedSomewhere ? 1 : 0, 0, 0};
        fake::Reset({fake::Idle()});
        fake::BeginFrame();
        DrawRingHints({c.step, c.level, c.clearCount, row});
        EXPECT_EQ(fake::Texts(fake::CurrentFrame()), c.texts);
    }
    fake::Reset({fake::Idle()});
    fake::BeginFrame();
    const int row[4] = {0, 0, 0, 0};
    // The boss step with 3 clears gives 8 lines, the last drawn at y 650.
    DrawRingHints({StepBoss, 0, 3, row});
    const auto boss = fake::Texts(fake::CurrentFrame());
    ASSERT_EQ(boss.size(), 8u);
    EXPECT_EQ(boss.front(), "## あいてがふえたっ,ボスとうじょうね!!");
    EXPECT_EQ(boss.back(), "## ボスってことなの.");
    const fake::Call* last = fake::FindText(fake::CurrentFrame(), "ボスってことなの.");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->y, 650);
}

}  // namespace
