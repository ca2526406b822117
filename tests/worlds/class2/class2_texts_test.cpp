/*
 * Checks the class-2 text blocks against the fake renderer: the lower-left story, conditions and
 * worked example, the rules panel, the comet lecture and the position lines. Every draw call lands
 * in fake::CurrentFrame, and each test compares the frame's text list in drawing order, plus some
 * positions and colours. LowerLeft resets the recorder first, so each comparison sees one block's
 * texts only.
 */
#include "worlds/class2/class2_texts.h"

#include <string>
#include <vector>

#include "frame/progress.h"
#include "tests/test_support.h"

namespace {

using Class2Texts = GameTest;

const std::string ExampleFirst = "※[-26,22](←26↑22へ)ならたとえば…[0,0]から…みぎしたK→たいひ,";
const std::string ExampleSecond = "ひだりうえ2→あき,みぎうえ5→あき,ひだりうえ3→あき,たいひ→あき].";

// The vector is taken by value, so the pointer passed to the draw call stays valid for the whole
// call.
std::vector<std::string> LowerLeft(int step, unsigned level, int clearCount, std::vector<int> row)
{
    fake::Reset();
    DrawClass2LowerLeftBlock(step, level, clearCount, row.data());
    return fake::Texts(fake::CurrentFrame());
}

TEST_F(Class2Texts, NewGameShowsTheStoryAndTheWorkedExample)
{
    const std::vector<std::string> expected = {
        "## あなたがホシのたびにまねかれたのは",
        "## [ははなるホシ]をすくってほしいからよ.",
        "## そして…あなたをまねいたかたこそ…",
        ExampleFirst,
        ExampleSecond,
    };
    // At step 1 and level 0 with no clears, the three story lines come before the worked example.
    EXPECT_EQ(LowerLeft(1, 0, 0, {0, 0, 0, 0}), expected);
    const fake::Call* story = fake::FindText(fake::CurrentFrame(), "そして");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->y, 510);
    EXPECT_EQ(story->color, fake::ColorOf(255, 242, 0));
    const fake::Call* example = fake::FindText(fake::CurrentFrame(), "ひだりうえ2");
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(example->x, 30);
    EXPECT_EQ(example->y, 690);
}

TEST_F(Class2Texts, HigherLevelAfterAnEarlierClearShowsItsConditions)
{
    const std::vector<std::string> expected = {
        "## まえのレベルよりすこしむずかしいよ.",
        "## あなたをまねいたかたのおぼしめし.",
        "## そのかたこそ…",
        "## このレベルのじょうけん：",
        "## こうかんするカードのしめしかたが",
        "## おしたあといどうちゅうもばんごうなし",
        "## (はいれつりかいとSHDCでこくふく)",
        ExampleFirst,
        ExampleSecond,
    };
    // With level 2 and row[0] nonzero, the harder-level story and four condition lines come before
    // the example.
    EXPECT_EQ(LowerLeft(1, 2, 0, {0x01, 0, 0, 0}), expected);
    // Lv.1 after a clear at some level: nothing but the example.
    EXPECT_EQ(LowerLeft(1, 0, 0, {0, 0x10, 0, 0}), (std::vector<std::string>{ExampleFirst, ExampleSecond}));
}

TEST_F(Class2Texts, BossStageTellsItsTaskAndTheLevelsConditionsWithoutTheExample)
{
    const std::vector<std::string> boss = {
        "## ボスが…ちゃくりくをようきゅうした!!", "## [8いじょうかたむかない]ように",
        "## カードをへらしてゆくのがかだいよ.",   "## まどにおけばきえるけど,",
        "## くふうしないとそのぶんかたむくから…",
    };
    // The boss step drops the example, so at level 0 only its five task lines remain.
    EXPECT_EQ(LowerLeft(StepBoss, 0, 2, {0x0F, 0, 0, 0}), boss);

    std::vector<std::string> lv4 = boss;
    lv4.insert(lv4.end(), {"## このレベルのボスクリアじょうけん:", "## こうかんするカードのしめしかたが",
                           "## ばんごうもSHDCもなし", "## (はいれつりかいといどうさき/もとのせいりがひつよう"});
    // At level 3 the boss-clear conditions follow, and the last one ends at y=690, the same row as
    // the example's second line.
    EXPECT_EQ(LowerLeft(StepBoss, 3, 2, {0x0F, 0, 0, 0}), lv4);
    const fake::Call* last = fake::FindText(fake::CurrentFrame(), "せいりがひつよう");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->y, 690);
}

TEST_F(Class2Texts, LevelOutOfRangeFromADamagedFileDrawsNoConditions)
{
    // Level 9 matches no condition set: the boss step keeps only its five task lines and step 2
    // keeps only the example.
    EXPECT_EQ(LowerLeft(StepBoss, 9, 0, {0, 0, 0, 0}).size(), 5u);
    EXPECT_EQ(LowerLeft(2, 9, 0, {1, 0, 0, 0}), (std::vector<std::string>{ExampleFirst, ExampleSecond}));
}

TEST_F(Class2Texts, RulesPanelListsTheStarsAndTheBossStageHasItsOwnTwoLines)
{
    DrawClass2RulesPanel(3);
    const std::vector<std::string> texts = fake::Texts(fake::CurrentFrame());
    // Step 3 draws sixteen lines, and the move-limit line sits at index 8.
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts.front(), "4エリアのカードをこうかんし");
    EXPECT_EQ(texts[8], "(１かいにつき８いどうまで)");
    EXPECT_EQ(texts.back(), "☆[-104,24][42,-122]");
    const fake::Call* limit = fake::FindText(fake::CurrentFrame(), "８いどう");
    EXPECT_EQ(limit->x, 390);
    EXPECT_EQ(limit->y, 290);
    EXPECT_EQ(limit->color, fake::ColorOf(255, 130, 170));

    fake::Reset();
    DrawClass2RulesPanel(StepBoss);
    EXPECT_EQ(fake::Texts(fake::CurrentFrame()),
              (std::vector<std::string>{"ここまでとはちがうかだいを", "あたえられたみたいね."}));
}

TEST_F(Class2Texts, CometLectureCoversTheBoardWithNineteenLines)
{
    DrawCometLecture();
    const fake::Frame& frame = fake::CurrentFrame();
    // There are two box calls, and all 19 texts start at x=30, with 15 white and 4 yellow.
    EXPECT_EQ(fake::CountCalls(frame, fake::CallKind::Box), 2);
    const std::vector<std::string> texts = fake::Texts(frame);
    ASSERT_EQ(texts.size(), 19u);
    EXPECT_EQ(texts.front(), "いみがわからなかったということかの??");
    int white = 0, yellow = 0;
    for (const fake::Call& call : frame.calls) {
        if (call.kind != fake::CallKind::Text)
            continue;
        EXPECT_EQ(call.x, 30);
        white += call.color == fake::ColorOf(255, 255, 255);
        yellow += call.color == fake::ColorOf(255, 242, 0);
    }
    EXPECT_EQ(white, 15);
    EXPECT_EQ(yellow, 4);
}

TEST_F(Class2Texts, PositionLinesShowSumsArrowsAndDistances)
{
    const AreaSums template_sums = {91, 91, 91, 91};
    // Equal sums and a zero offset print three-digit zero-padded fields, with → for a zero
    // horizontal value and ↑ for a zero vertical one.
    DrawClass2PositionLines(template_sums, {0, 0}, 0);
    EXPECT_EQ(fake::Texts(fake::CurrentFrame()),
              (std::vector<std::string>{"[091]┛┗[091]ヨコ[→000]", "[091]┓┏[091]", "タテ[↑000]   ごほうび:0"}));

    fake::Reset();
    const AreaSums sums = {104, 89, 91, 80};
    // The offset (-26,22) prints ←026 and ↑022: a negative horizontal value turns the arrow left
    // and only its size is padded. The third argument follows ごほうび.
    DrawClass2PositionLines(sums, {-26, 22}, 3);
    EXPECT_EQ(fake::Texts(fake::CurrentFrame()),
              (std::vector<std::string>{"[104]┛┗[089]ヨコ[←026]", "[091]┓┏[080]", "タテ[↑022]   ごほうび:3"}));
}

}  // namespace
