#include "worlds/class1/cards_hex.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/worlds/class1/class1_test_support.h"
#include "worlds/class1/subgames.h"

namespace {

// One exchange from the start layout that reaches each target: the two cards trade places
// through the escape cell (0, 4).
struct Exchange {
    CardPosition target;
    int rowA, colA, rowB, colB;
};

constexpr Exchange Exchanges[] = {
    {{2, 0}, 0, 1, 0, 8},     {{0, 2}, 0, 0, 7, 0},     {{2, 2}, 0, 8, 7, 0},     {{-2, 2}, 0, 0, 8, 7},
    {{10, -10}, 8, 8, 1, 1},  {{-10, 10}, 0, 0, 7, 7},  {{-10, -10}, 8, 0, 1, 7},
};

const Exchange& ExchangeFor(CardPosition target)
{
    for (const Exchange& e : Exchanges)
        if (e.target == target) return e;
    ADD_FAILURE() << "no exchange for [" << target.x << "," << target.y << "]";
    return Exchanges[0];
}

class CardsHexTest : public Class1Test {
protected:
    // The asked position, read from the question text.
    CardPosition AskedTarget()
    {
        const fake::Call* call = fake::FindText(Last(), "へいどう");
        CardPosition target{99, 99};
        if (call) std::sscanf(call->text.c_str(), "[%d,%d]", &target.x, &target.y);
        EXPECT_NE(call, nullptr);
        return target;
    }

    void Trade(const Exchange& e, std::uint16_t step)
    {
        Drag(e.rowA, e.colA, 0, 4, step);
        Drag(e.rowB, e.colB, e.rowA, e.colA, step);
        Drag(0, 4, e.rowB, e.colB, step);
    }

    // The byte row and the question as the player reads them.
    int ShownByte()
    {
        int q = 0;
        for (int col : {0, 1, 2, 3, 5, 6, 7, 8}) {
            int bit = 0;
            for (const fake::Call& call : Last().calls)
                if (call.kind == fake::CallKind::Graph && call.x == 41 + 40 * col && call.y == 281 && call.handle == 110)
                    bit = 1;
            q = q * 2 + bit;
        }
        return q;
    }

    int AskedHexIndex()
    {
        const char* firstLines[7] = {"イコールのあたいは?",     "01010101をORすると?", "1けたひだりシフトすると?",
                                     "10101010とXORすると?",    "1をたすと?",          "10101010でANDすると?",
                                     "3けたみぎシフトごに3でANDすると?"};
        for (int i = 0; i < 7; ++i)
            if (Shows(firstLines[i])) return i;
        return -1;
    }

    static void DigitCell(int digit, int& row, int& col)
    {
        row = digit <= 8 ? 0 : 8;
        col = digit <= 8 ? digit : digit - 8;
    }

    void AnswerHex(HexDigits digits, std::uint16_t step, std::uint16_t mode)
    {
        int row, col;
        DigitCell(digits.left, row, col);
        Run(step, fake::OnCell(row, col, true), mode);
        Run(step, fake::OnCell(8, 0, true), mode);
        Run(step, fake::OnCell(8, 0, false), mode);
        DigitCell(digits.right, row, col);
        Run(step, fake::OnCell(row, col, true), mode);
        Run(step, fake::OnCell(8, 8, true), mode);
        Run(step, fake::OnCell(8, 8, false), mode);
    }

    // Runs the celebration out: true when its last frame hands up the mask.
    int RunCelebration(std::uint16_t step, std::uint16_t mode)
    {
        for (int n = 0; n < 100; ++n) {
            const int result = Run(step, fake::Idle(), mode);
            if (result != RunnerContinue) return n == 99 ? result : -100 - n;
        }
        return RunnerContinue;
    }
};

}  // namespace

TEST_F(CardsHexTest, CardSeesawStagePlayedByExchangesToTheClear)
{
    record.packedState = KindStars;  // the next stage is the card seesaw
    Run(StepNew);
    ASSERT_EQ(record.packedState & 0xF, KindCards);
    Run(1);
    EXPECT_TRUE(Shows("このクラスは[れんしゅうクラス]."));
    EXPECT_TRUE(Shows("げんざいち[0,0]"));

    // A wrong position first: judged once, silently, and the points stay at Lv.1.
    CardPosition asked = AskedTarget();
    const Exchange& wrong = asked == CardPosition{2, 0} ? Exchanges[1] : Exchanges[0];
    Drag(wrong.rowA, wrong.colA, 0, 4, 1);
    EXPECT_TRUE(Shows("[そうさちゅう]"));
    Drag(wrong.rowB, wrong.colB, wrong.rowA, wrong.colA, 1);
    EXPECT_TRUE(Shows("[そうさちゅう]"));  // the areas changed, but a card is still parked
    Drag(0, 4, wrong.rowB, wrong.colB, 1);
    EXPECT_FALSE(Shows("ＯＫ～!!"));
    EXPECT_TRUE(Shows("このクラスは[れんしゅうクラス]."));  // nothing judged yet
    Run(1);
    EXPECT_FALSE(Shows("このクラスは[れんしゅうクラス]."));  // judged: the introduction is over
    EXPECT_FALSE(Shows("ＯＫ～!!"));
    EXPECT_FALSE(Shows("××"));
    EXPECT_EQ(ShownPoints(), 0);
    Trade(wrong, 1);  // back to [0, 0], which is never judged
    EXPECT_TRUE(Shows("げんざいち[0,0]"));

    // Then right answers in a row: 8, 10, 12, ... points at Lv.1, until 123.
    int points = 0;
    for (int n = 1; points < ClearPoints; ++n) {
        SCOPED_TRACE(n);
        Run(1);
        asked = AskedTarget();
        const Exchange& right = ExchangeFor(asked);
        Trade(right, 1);
        EXPECT_FALSE(Shows("ＯＫ～!!"));  // judged one frame after the move
        Run(1);
        ASSERT_TRUE(Shows("ＯＫ～!!"));
        points += 2 * n + 6;
        if (points >= ClearPoints) break;
        EXPECT_EQ(ShownPoints(), points);
        if (n >= 2) { EXPECT_TRUE(Shows("COMBO(OKれんぱつ):" + std::to_string(n - 1))); }
        Run(1);
        Run(1);
        EXPECT_EQ(ShownPoints(), points);  // not judged twice at one position
        Trade(right, 1);
        EXPECT_EQ(ShownPoints(), points);  // nor at [0, 0]
    }

    // The clear: a hundred frames of celebration, then the mask, the key and a new stage.
    EXPECT_EQ(RunCelebration(1, ModeClassUp), 1);
    EXPECT_EQ(record.clearMask[0], 1);
    EXPECT_EQ(record.resultBytes[0], 1);
    EXPECT_TRUE(Shows("[どこかをおす]:つぎへ"));
    EXPECT_EQ(RunWithKeyPress(1), 1);
    EXPECT_EQ(record.reloadFlag[0], ReloadNewStage);
    EXPECT_EQ(Run(1), RunnerContinue);
    EXPECT_EQ(record.packedState & 0xF, KindSearch);
    EXPECT_EQ(Saved().packedState & 0xF, KindSearch);
    // The new stage starts with the new clear counted.
    EXPECT_EQ(record.boardBytes[ScoreCellIndex], ScoreBase + 1);
}

TEST_F(CardsHexTest, CardsAreMovedOnlyOntoEmptyCellsAndTheScoreCellStays)
{
    record.packedState = KindStars;
    Run(StepNew);
    Run(1);
    Drag(4, 4, 0, 4, 1);  // the score cell cannot be picked up
    Drag(0, 0, 0, 1, 1);  // onto another card
    Drag(0, 0, 1, 4, 1);  // onto a window cell
    Drag(0, 0, 4, 4, 1);  // onto the score cell
    Run(1, fake::Keys({KEY_INPUT_Q}));
    EXPECT_EQ(std::memcmp(record.boardBytes, Class1Templates[KindCards], 81), 0);
}

TEST_F(CardsHexTest, ThePositionLeftUnjudgedByTheStageBeforeIsNotJudged)
{
    // At Lv.2 with 8 points any judgement would show in the points.
    record.level = 1;
    record.resultBytes[4 * 1 + 1] = 0x0F;
    record.resultBytes[3] = 0x01;  // an old clear of class 1: no introduction to end first
    record.packedState = KindStars;
    Run(StepNew);
    Run(2);
    const Exchange& e = ExchangeFor(AskedTarget());
    Trade(e, 2);
    // Leaving with G on the frame that would judge.
    EXPECT_EQ(Run(2, fake::Keys({KEY_INPUT_G})), RunnerGiveUp);
    for (int stage = 0; stage < 5; ++stage) Run(StepNew);  // round to the card seesaw again
    ASSERT_EQ(record.packedState & 0xF, KindCards);
    Run(2);
    Run(2);
    EXPECT_EQ(ShownPoints(), 8);
    EXPECT_FALSE(Shows("ＯＫ～!!"));
}

TEST_F(CardsHexTest, DamagedCardBoardIsLaidAfreshKeepingTheScore)
{
    std::memcpy(record.boardBytes, Class1Templates[KindCards], 81);
    record.boardBytes[0] = 200;   // no card has this value
    record.boardBytes[1] = 3;     // and the three of spades twice
    record.boardBytes[ScoreCellIndex] = ScoreBase + 30;
    Run(1);
    EXPECT_EQ(ShownPoints(), 30);
    Run(1, fake::Keys({KEY_INPUT_Q}));
    EXPECT_EQ(record.boardBytes[0], 1);
    EXPECT_EQ(record.boardBytes[1], 2);
    EXPECT_EQ(record.boardBytes[ScoreCellIndex], ScoreBase + 30);
}

TEST_F(CardsHexTest, HexAnswersMeanTheByteOperations)
{
    // The spot checks the game's texts promise.
    EXPECT_EQ(HexAnswer(true, 0, 0xA5).left, 0xA);
    EXPECT_EQ(HexAnswer(true, 0, 0xA5).right, 0xF);
    EXPECT_EQ(HexAnswer(false, 4, 0xFF).left, 0);
    EXPECT_EQ(HexAnswer(false, 4, 0xFF).right, 0);
    // Every byte: the two digits are the result of the asked operation within 8 bits.
    for (int q = 1; q <= 255; ++q) {
        SCOPED_TRACE(q);
        const int results[7] = {q, q | 0x55, (q << 1) & 0xFF, q ^ 0xAA, (q + 1) & 0xFF, q & 0xAA, (q >> 3) & 3};
        for (int i = 0; i < 7; ++i) {
            const HexDigits d = HexAnswer(false, i, q);
            EXPECT_EQ(d.left * 16 + d.right, results[i]) << "question " << i;
        }
        const HexDigits boss = HexAnswer(true, 0, q);
        EXPECT_EQ(boss.left * 16 + boss.right, q | ((q & 0xF0) >> 4));
    }
}

TEST_F(CardsHexTest, BossStagePlayedWithDigitTilesToTheClear)
{
    record.classStep[0] = StepBoss;
    record.reloadFlag[0] = ReloadNewStage;
    const std::uint16_t boss = StepBoss;
    Run(boss, fake::Idle(), ModeLevelBoss);
    ASSERT_EQ(record.packedState & 0xF, KindHex);
    Run(boss, fake::Idle(), ModeLevelBoss);
    Run(boss, fake::Idle(), ModeLevelBoss);
    EXPECT_TRUE(Shows("F0(hex)でANDごに4けたみぎシフト"));
    EXPECT_TRUE(Shows("したものをもとのあたいにORすると?"));

    // A wrong pair first; one digit alone is not judged.
    int q = ShownByte();
    HexDigits answer = HexAnswer(true, 0, q);
    int row, col;
    DigitCell(answer.left ^ 1, row, col);
    Run(boss, fake::OnCell(row, col, true), ModeLevelBoss);
    Run(boss, fake::OnCell(8, 0, false), ModeLevelBoss);
    Run(boss, fake::Idle(), ModeLevelBoss);
    EXPECT_FALSE(Shows("ＯＫ～!!"));
    DigitCell(answer.right, row, col);
    Run(boss, fake::OnCell(row, col, true), ModeLevelBoss);
    Run(boss, fake::OnCell(8, 8, false), ModeLevelBoss);
    EXPECT_FALSE(Shows("ＯＫ～!!"));
    EXPECT_FALSE(Shows("××"));
    EXPECT_EQ(ShownPoints(), 0);

    int points = 0;
    for (int n = 1; points < ClearPoints; ++n) {
        SCOPED_TRACE(n);
        Run(boss, fake::Idle(), ModeLevelBoss);
        Run(boss, fake::Idle(), ModeLevelBoss);
        q = ShownByte();
        AnswerHex(HexAnswer(true, 0, q), boss, ModeLevelBoss);
        ASSERT_TRUE(Shows("ＯＫ～!!"));  // judged on the frame of the second digit
        points += 2 * n + 6;
        if (points < ClearPoints) { EXPECT_EQ(ShownPoints(), points); }
    }

    EXPECT_EQ(RunCelebration(boss, ModeLevelBoss), 1);
    EXPECT_TRUE(Shows("ボスにしょうり!!"));
    EXPECT_EQ(RunWithKeyPress(boss, ModeLevelBoss), 1);
    EXPECT_EQ(Run(1), RunnerContinue);
    EXPECT_EQ(record.packedState & 0xF, KindSearch);  // the stage after the boss
}

TEST_F(CardsHexTest, TheScoreCellIsToldByItsPlaceNotByItsValue)
{
    // One point: the score cell holds 55, the value of 〇 and of the digit tile 1.
    record.resultBytes[0] = 0x01;
    record.reloadFlag[0] = ReloadNewStage;
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    EXPECT_EQ(ShownPoints(), 1);
    for (const fake::Call& call : Last().calls)
        if (call.kind == fake::CallKind::Graph && call.x == 201 && call.y == 281) { EXPECT_EQ(call.handle, 113); }
    // The score cell is no digit tile: dragged to an answer cell it gives nothing.
    Run(StepBoss, fake::OnCell(4, 4, true), ModeLevelBoss);
    Run(StepBoss, fake::OnCell(8, 0, true), ModeLevelBoss);
    // Two empty answer cells, the hover mark and the frame: no held tile on its grey box.
    EXPECT_EQ(fake::CountCalls(Last(), fake::CallKind::Box), 4 + 2 + 8);
    Run(StepBoss, fake::OnCell(8, 0, false), ModeLevelBoss);
    Run(StepBoss, fake::OnCell(0, 3, true), ModeLevelBoss);
    Run(StepBoss, fake::OnCell(8, 8, false), ModeLevelBoss);
    EXPECT_FALSE(Shows("ＯＫ～!!"));
    EXPECT_EQ(ShownPoints(), 1);
    Run(StepBoss, fake::Keys({KEY_INPUT_Q}), ModeLevelBoss);
    EXPECT_EQ(record.boardBytes[9 * 8 + 0], EmptyCell);
    EXPECT_EQ(record.boardBytes[9 * 8 + 8], 57);
}

TEST_F(CardsHexTest, HexQuestionsOfTheOrdinaryStage)
{
    // A hex stage outside the boss: the question by its index, answered right each time.
    record.packedState = KindHex;
    std::memcpy(record.boardBytes, Class1Templates[KindHex], 81);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        Run(2);
        Run(2);
        const int q = ShownByte();
        const int i = AskedHexIndex();
        ASSERT_GE(i, 0);
        AnswerHex(HexAnswer(false, i, q), 2, ModeClassUp);
        EXPECT_TRUE(Shows("ＯＫ～!!"));
    }
}

TEST_F(CardsHexTest, ClearAfterEightClearsAtTheLevelIsStillRecordedWithinTheByte)
{
    for (int b = 0; b < 4; ++b) record.resultBytes[4 * b] = 0xFF;  // 120 start points
    record.clearCount[0] = 8;
    record.clearMask[0] = 0xFF;
    record.classStep[0] = StepBoss;
    record.reloadFlag[0] = ReloadNewStage;
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    EXPECT_EQ(ShownPoints(), 120);
    AnswerHex(HexAnswer(true, 0, ShownByte()), StepBoss, ModeLevelBoss);
    EXPECT_EQ(RunCelebration(StepBoss, ModeLevelBoss), 0xFF);
    EXPECT_TRUE(Shows("めんじょう[8つめ]ゲット!!"));
    EXPECT_EQ(record.clearMask[0], 0xFF);
    EXPECT_EQ(record.resultBytes[0], 0xFF);
}
