/*
 * Checks the texts that the class-1 help draws in the bottom-left corner and in the help block on
 * the right, first by calling the drawing functions directly on one fake frame and then through
 * the stage runner. Each direct check resets the fake to a single idle frame, opens it, draws, and
 * compares the frame's text calls, with their positions, against an expected list in drawing
 * order. The runner check changes the saved record between two frames and watches the step-zero
 * lines give way to the step texts.
 */
#include <string>
#include <vector>

#include "frame/progress.h"
#include "tests/test_support.h"
#include "tests/worlds/class1/subgame_play.h"
#include "worlds/class1/subgames.h"
#include "worlds/class1/class1_help.h"

namespace {

using Class1HelpTest = GameTest;

// One drawn text with its position; the defaulted equality lets whole vectors of these be compared
// in one expectation.
struct Drawn {
    int x, y;
    std::string text;
    bool operator==(const Drawn&) const = default;
};

// Lets gtest print a mismatched Drawn as "(x,y) text" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << "(" << d.x << "," << d.y << ") " << d.text;
}

// Keeps only the text calls of a frame, in the order they were made, so graphs and boxes drawn
// between them never disturb a comparison.
std::vector<Drawn> TextsOf(const fake::Frame& frame)
{
    std::vector<Drawn> texts;
    for (const fake::Call& call : frame.calls)
        if (call.kind == fake::CallKind::Text)
            texts.push_back({call.x, call.y, call.text});
    return texts;
}

// Everything the bottom left shows for these facts, in drawing order.
std::vector<Drawn> BottomLeft(const Class1HelpFacts& facts)
{
    // A fresh one-frame script for each call, so texts from an earlier case never leak into this
    // frame.
    fake::Reset({fake::Idle()});
    fake::BeginFrame();
    // The three groups are drawn in this order, and the expected lists rely on it: step-zero lines
    // at y 470 to 530, scoring lines at 610 and 630, advice at 650 to 690.
    DrawClass1StepZeroLines(facts);
    DrawClass1ScoringLines(facts);
    DrawClass1AdviceLines(facts);
    return TextsOf(fake::CurrentFrame());
}

// Builds the facts from the seven values the cases vary and leaves the last two flags false.
Class1HelpFacts Facts(int kind, int level, std::uint16_t step, int clearCount, bool classHasClears,
                      int startPoints, int answeredRight)
{
    return Class1HelpFacts{kind, level, step, clearCount, classHasClears, startPoints, answeredRight, false, false};
}

TEST_F(Class1HelpTest, BottomLeftLinesByKindLevelStepClearsStartPointsAndAnswer)
{
    struct Case {
        const char* what;
        Class1HelpFacts facts;
        std::vector<Drawn> expected;
    };
    // At Lv.1 (level 0) the gain line has no ◆ and there is no start-point line; from Lv.2 on both
    // lines carry ◆. Kind 9 stands for a damaged kind and must fall back to scoring without advice
    // rather than read past a table.
    const Case cases[] = {
        {"new game, kind 1", Facts(1, 0, 1, 0, false, 0, 0),
         {{30, 470, "## Result(せいせき)の2けたずつに1,2,4,8を"},
          {30, 490, "## かけたてんをこのクラスにいかしてるよ."},
          {30, 510, "## (Resultはまだぜんぶ0みたいだけど)"},
          {30, 610, "## かてん=[+4+れんぞくOKすうx2]"},
          {30, 670, "おたからやカギをもんだいにあわせておいてみて[はんいをしる]ばあいに"},
          {30, 690, "じゃまな(もとからある)ブロックは,おきたいものとおもってつかいましょう."}}},
        {"start points 9, kind 2, Lv.2, answered", Facts(2, 1, 2, 0, false, 9, 1),
         {{30, 470, "## Result(せいせき)の2けたずつに1,2,4,8を"},
          {30, 490, "## かけたてんをこのクラスにいかしてるよ."},
          {30, 510, "## (Resultはぜんぶたしてもまだ1ケタだけど)"},
          {30, 610, "## ◆かてん=[+16+れんぞくOKすうx2]"},
          {30, 630, "## ◆げんてん=[16]"},
          {30, 670, "[はなび]がふえてくるとカギはとおれても[あき](ちゃいろ)がとおれない"},
          {30, 690, "というところもふえます.[あき]をおおきくまわりこませるのがコツです."}}},
        {"start points 10, kind 5 has no advice", Facts(5, 2, 3, 0, false, 10, 0),
         {{30, 470, "## Result(せいせき)の2けたずつに1,2,4,8を"},
          {30, 490, "## かけたてんをこのクラスにいかしてるよ."},
          {30, 510, "## いじわるのためのクラスじゃないからね."},
          {30, 610, "## ◆かてん=[+1+れんぞくOKすうx2]"},
          {30, 630, "## ◆げんてん=[1ぱつで0てんになるかず]"}}},
        {"clears at an earlier level, Lv.3, kind 3", Facts(3, 2, 1, 0, true, 0, 0),
         {{30, 470, "## まえのレベルよりすこしきびしいよ."},
          {30, 490, "## つよくなってもらいたいからね."},
          {30, 510, "## あなたはきっと…できるひとだから…"},
          {30, 610, "## ◆かてん=[+1+れんぞくOKすうx2]"},
          {30, 630, "## ◆げんてん=[1ぱつで0てんになるかず]"},
          {30, 670, "さいしょの1,2もんは[すうこずつくらべる]といったやりかたでもいいですが,"},
          {30, 690, "ずっとそんなことはやっていられないでしょう.…じつはかんたんにとけます."}}},
        {"clears at some level but Lv.1: no step-0 lines", Facts(0, 0, 1, 0, true, 3, 1),
         {{30, 610, "## かてん=[+8+れんぞくOKすうx2]"},
          {30, 670, "ここのもんだいではヨコかタテのどちらかが0ならタテ/ヨコにこうかん,"},
          {30, 690, "どちらも0でないならななめにこうかんすればいいことをりかいしましょう."}}},
        {"a clear at this level: the step texts take over, Lv.4", Facts(4, 3, 2, 1, true, 1, 0),
         {{30, 610, "## ◆かてん=[れんぞくOKすうx2]"},
          {30, 630, "## ◆げんてん=[1ぱつで0てんになるかず]"},
          {30, 670, "うえのせつめいから…0101に1100をANDすると0100,ORは1101,XORは1001."},
          {30, 690, "01011111のひだりシフトは10111110,みぎシフトは00101111,+1は01100000."}}},
        {"boss stage, whatever the clears", Facts(4, 1, StepBoss, 3, true, 40, 1),
         {{30, 510, "## ボスがえらんだこのかだい…おなじといで"},
          {30, 530, "## あきるけど,まちがわないようにね!!!"},
          {30, 610, "## ◆かてん=[+8+れんぞくOKすうx2]"},
          {30, 630, "## ◆げんてん=[8]"},
          {30, 670, "デジタルえんざんはPC,スマホなどのコンピュータせいぎょにかかせないもの."},
          {30, 690, "データをあつかうようなことのないひともしっておいてそんにはなりません."}}},
        {"a damaged kind scores like kinds 3 and 5 and has no advice", Facts(9, 1, 1, 2, true, 0, 0),
         {{30, 610, "## ◆かてん=[+1+れんぞくOKすうx2]"}, {30, 630, "## ◆げんてん=[1]"}}},
    };
    // The case name is appended so a failing row is named in the output.
    for (const Case& c : cases)
        EXPECT_EQ(BottomLeft(c.facts), c.expected) << c.what;
}

TEST_F(Class1HelpTest, IntroductionAndCelebrationHideTheStepZeroAndScoringLines)
{
    // The introduction is only looked at for kind 0 at Lv.1 with no clears and no right answers
    // yet.
    Class1HelpFacts facts = Facts(0, 0, 1, 0, false, 0, 0);
    facts.introRunning = true;
    EXPECT_EQ(BottomLeft(facts),
              (std::vector<Drawn>{
                  {30, 650, "いかの[きほん]にそってうごかして(そのあともどして)みましょう."},
                  {30, 670, "こうかんするカード→たいひばしょ,こうかんあいて→あき(カードがいなく"},
                  {30, 690, "なったところ),たいひばしょのカード→あき…これがこうかんのきほんです."}}));

    facts.answeredRight = 1;  // the lead-in line belongs to the first pair only
    EXPECT_EQ(BottomLeft(facts).size(), 2u);

    // While the celebration runs, the bottom left is left completely empty, advice included.
    facts.introRunning = false;
    facts.celebrationRunning = true;
    EXPECT_TRUE(BottomLeft(facts).empty());
}

TEST_F(Class1HelpTest, HelpBlockOfEachKindWithTheClearCount)
{
    struct Case {
        int kind;
        const char* title;
        const char* last;  // the line at y 430
        int lines;         // drawn lines, the clear count line included
    };
    // Kind 7 is not a valid kind, and its block must match kind 0's card seesaw exactly, line
    // count included.
    const Case cases[] = {
        {0, "subゲーム[カードしぃそぅ]", "こたえをだすやりかた)なの.", 18},
        {1, "subゲーム[どこさがすン]", "かしょをみつけるれんしゅう", 20},
        {2, "subゲーム[どことおるン]", "ルートをみつけるれんしゅう", 20},
        {3, "subゲーム[まねまねタイル]", "くべつのくふうをれんしゅう", 20},
        {4, "subゲーム[hexでポンポン]", "シフト:1つずつずらしあきに0", 19},
        {5, "subゲーム[ほしとりぃ]", "をりかいするれんしゅう", 20},
        {7, "subゲーム[カードしぃそぅ]", "こたえをだすやりかた)なの.", 18},
    };
    for (const Case& c : cases) {
        fake::Reset({fake::Idle()});
        fake::BeginFrame();
        Class1HelpFacts facts = Facts(c.kind, 0, 1, 3, true, 0, 0);
        DrawClass1HelpBlock(facts);
        const std::vector<Drawn> texts = TextsOf(fake::CurrentFrame());
        // Asserted rather than expected, because the index checks below would read past the vector
        // if it came out shorter.
        ASSERT_EQ(static_cast<int>(texts.size()), c.lines) << "kind " << c.kind;
        EXPECT_EQ(texts[0], (Drawn{390, 30, c.title}));
        // The clear count is always the third line, taken from the facts' clearCount of 3.
        EXPECT_EQ(texts[2], (Drawn{390, 70, "ごうかくのおめんじょう:3"}));
        EXPECT_EQ(texts.back(), (Drawn{390, 430, c.last}));
        const fake::Call* count = fake::FindText(fake::CurrentFrame(), "ごうかくのおめんじょう");
        EXPECT_EQ(count->color, GetColor(255, 130, 170));
        // Strictly rising y means every line sits below the one before, so no two lines are drawn
        // over each other.
        for (std::size_t i = 1; i < texts.size(); ++i)
            EXPECT_GT(texts[i].y, texts[i - 1].y) << "kind " << c.kind;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// In the runner.

namespace {

using Class1HelpPlay = SubGamePlay;

TEST_F(Class1HelpPlay, StepZeroLinesGiveWayToTheStepTextsOnceTheClassHasAClearHere)
{
    // Level 1 is Lv.2, and resultBytes[0] is class 1 at Lv.1, so the class has clears only at an
    // earlier level.
    record.level = 1;
    record.resultBytes[0] = 0x01;  // a clear at Lv.1, none at Lv.2
    StartStage(KindStars, SecondDrawing([](int q) { return q != 0; }));
    Play(fake::Idle());
    EXPECT_TRUE(TextAt("## まえのレベルよりすこしきびしいよ.", 30, 470));
    EXPECT_TRUE(TextAt("## ◆げんてん=[8]", 30, 630));
    EXPECT_TRUE(TextAt("subゲーム[カードしぃそぅ]", 390, 30));
    EXPECT_FALSE(TextAt("## もらえる[おめんじょう]はまだあるよ.", 30, 510));

    // One clear at this level is enough to swap the step-zero lines for the step texts, while the
    // scoring line at 630 stays the same.
    record.clearCount[0] = 1;
    Play(fake::Idle());
    EXPECT_FALSE(TextAt("## まえのレベルよりすこしきびしいよ.", 30, 470));
    EXPECT_TRUE(TextAt("## もらえる[おめんじょう]はまだあるよ.", 30, 510));
    EXPECT_TRUE(TextAt("ごうかくのおめんじょう:1", 390, 70));
    EXPECT_TRUE(TextAt("## ◆げんてん=[8]", 30, 630));
}

}  // namespace
