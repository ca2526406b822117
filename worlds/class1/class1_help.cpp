// The practice class's help block, start-point, scoring and advice lines.
#include "worlds/class1/class1_help.h"

#include "frame/platform.h"
#include "frame/progress.h"

namespace {

// Symbolic colours for the help tables; ColorOf turns them into GetColor values at draw time.
enum class HelpColor { White, Green, Pink, Yellow };

int ColorOf(HelpColor color)
{
    // White is the default branch, so any value not listed also draws white.
    switch (color) {
    case HelpColor::Green: return GetColor(0, 255, 0);
    case HelpColor::Pink: return GetColor(255, 130, 170);
    case HelpColor::Yellow: return GetColor(255, 242, 0);
    default: return GetColor(255, 255, 255);
    }
}

struct HelpLine {
    // Sub-game kind 0 to 5, the number DrawClass1HelpBlock filters on.
    int kind;
    // Screen y of the line in the right column; x is always HelpColumnX.
    int y;
    HelpColor color;
    const char* text;
};

// The right column of each sub-game, top to bottom; the clear count line goes in at y 70.
constexpr HelpLine HelpBlock[] = {
// KindCards
    {0, 30, HelpColor::Green, "subゲーム[カードしぃそぅ]"},
    {0, 50, HelpColor::Green, "(★そうさそくどはふよう)"},
    {0, 110, HelpColor::White, "4エリアのカードをこうかんし"},
    {0, 130, HelpColor::White, "[てんすうのさ]で[↑↓←→]"},
    {0, 150, HelpColor::White, "にうごかすのよ."},
    {0, 170, HelpColor::White, "([-10,-10]なら←10↓10にね)"},
    {0, 190, HelpColor::Green, "もんだいにこたえつづけて"},
    {0, 210, HelpColor::Green, "123てんになればクリア!!"},
    {0, 250, HelpColor::White, "◆こうかん:[おす+ずらす]"},
    {0, 270, HelpColor::White, "[たいひばしょ/あきではなす]"},
    {0, 290, HelpColor::White, "◆もくてき:こうかんのきほん"},
    {0, 310, HelpColor::Pink, "=[a→たいひ,b→あき,c…"},
    {0, 330, HelpColor::Pink, "たいひ→あき]のれんしゅう"},
    {0, 370, HelpColor::Yellow, "※クラス2[そらてんびん]の"},
    {0, 390, HelpColor::Yellow, "よしゅうむけ(1かいにいどう"},
    {0, 410, HelpColor::Yellow, "できるせいげんなし,1かいで"},
    {0, 430, HelpColor::Yellow, "こたえをだすやりかた)なの."},
// KindSearch
    {1, 30, HelpColor::Green, "subゲーム[どこさがすン]"},
    {1, 50, HelpColor::Green, "(★そうさそくどはふよう)"},
    {1, 110, HelpColor::White, "おたからとそのカギをさがす"},
    {1, 130, HelpColor::White, "ばあいのさがすばしょやさが"},
    {1, 150, HelpColor::White, "さないばしょをこたえるの."},
    {1, 170, HelpColor::Green, "もんだいにこたえつづけて"},
    {1, 190, HelpColor::Green, "123てんになればクリア!!"},
    {1, 210, HelpColor::White, ""},
    {1, 230, HelpColor::White, "◆こたえかた:"},
    {1, 250, HelpColor::White, "[さがす]は〇ブロックで,"},
    {1, 270, HelpColor::White, "[さがさない]は×ブロックで"},
    {1, 290, HelpColor::White, "[てじゅん]のとおりかいとう"},
    {1, 310, HelpColor::White, "◆てじゅん:[おす+ずらす]"},
    {1, 330, HelpColor::White, "こたえのばしょで[はなす]"},
    {1, 350, HelpColor::Pink, "◆かんがえかた:[てじゅん]に"},
    {1, 370, HelpColor::Pink, "そってもんだいのとおりカギ,"},
    {1, 390, HelpColor::Pink, "たからをおけるはんいをしる"},
    {1, 410, HelpColor::White, "◆もくてき:じょうけんにあう"},
    {1, 430, HelpColor::White, "かしょをみつけるれんしゅう"},
// KindRoute
    {2, 30, HelpColor::Green, "subゲーム[どことおるン]"},
    {2, 50, HelpColor::Green, "(★いどうそくどはふよう)"},
    {2, 110, HelpColor::White, "おたからのばしょにカギを"},
    {2, 130, HelpColor::White, "いどうさせるのがかだいよ."},
    {2, 150, HelpColor::Green, "もんだいにこたえつづけて"},
    {2, 170, HelpColor::Green, "123てんになればクリア!!"},
    {2, 190, HelpColor::White, "◆いどうのしかた:"},
    {2, 210, HelpColor::White, "①カギいがいを[あき]におく"},
    {2, 230, HelpColor::White, "②カギを[あき]におく"},
    {2, 250, HelpColor::White, "のくみあわせのくりかえし"},
    {2, 270, HelpColor::White, "◆てじゅん:[あき]におく"},
    {2, 290, HelpColor::White, "ブロックを[おす+ずらす]"},
    {2, 310, HelpColor::White, "あきで[はなす]"},
    {2, 330, HelpColor::Pink, "◆じょうけん:[はなび]が"},
    {2, 350, HelpColor::Pink, "かくれたブロックをおさない"},
    {2, 370, HelpColor::Pink, "([はなび]はまんなか[/123]を"},
    {2, 390, HelpColor::Pink, "おすかそとをさすとひょうじ)"},
    {2, 410, HelpColor::White, "◆もくてき:じょうけんにあう"},
    {2, 430, HelpColor::White, "ルートをみつけるれんしゅう"},
// KindTiles
    {3, 30, HelpColor::Green, "subゲーム[まねまねタイル]"},
    {3, 50, HelpColor::Green, "(★そうさそくどはふよう)"},
    {3, 110, HelpColor::White, "まんなか[/123]のマスをおし"},
    {3, 130, HelpColor::White, "ているときのえa,bをまねした"},
    {3, 150, HelpColor::White, "A,B(はなしているとき)のどち"},
    {3, 170, HelpColor::White, "らかに[1つ]まちがいがある"},
    {3, 190, HelpColor::White, "から,かきかえてちょうだい."},
    {3, 210, HelpColor::Green, "もんだいにこたえつづけて"},
    {3, 230, HelpColor::Green, "123てんになればクリア!!"},
    {3, 250, HelpColor::White, ""},
    {3, 270, HelpColor::White, "◆かきかえのくみあわせ:"},
    {3, 290, HelpColor::Pink, "[おたから,かべ,おんせん]と"},
    {3, 310, HelpColor::Pink, "[まど,×,〇]"},
    {3, 330, HelpColor::White, "をたがいにかきかえられる"},
    {3, 350, HelpColor::White, "◆てじゅん:[おす+ずらす]"},
    {3, 370, HelpColor::White, "[はなす]でかきかえ"},
    {3, 390, HelpColor::White, ""},
    {3, 410, HelpColor::White, "◆もくてき:データパターン"},
    {3, 430, HelpColor::White, "くべつのくふうをれんしゅう"},
// KindHex
    {4, 30, HelpColor::Green, "subゲーム[hexでポンポン]"},
    {4, 50, HelpColor::Green, "(★けいさんそくどはふよう)"},
    {4, 110, HelpColor::White, "さゆう4ケタを[〇=1,×=0]の"},
    {4, 130, HelpColor::White, "8ケタのデジタルち(2しん)="},
    {4, 150, HelpColor::White, "[みぎから1,2,4,…128の"},
    {4, 170, HelpColor::White, "くらいをしめす]によみかえ,"},
    {4, 190, HelpColor::Green, "もんだいにこたえつづけて"},
    {4, 210, HelpColor::Green, "123てんになればクリア!!"},
    {4, 250, HelpColor::White, "◆こたえかた:2しんのこたえ"},
    {4, 270, HelpColor::White, "を4ケタずつさゆうにわけ,hex"},
    {4, 290, HelpColor::White, "([0～15を0～9,A～Fとする])"},
    {4, 310, HelpColor::White, "にして,0～Fを[おす+ずらす]"},
    {4, 330, HelpColor::White, "[9とFのよこのあきではなす]"},
    {4, 350, HelpColor::White, "◆えんざん:いかのとおり"},
    {4, 370, HelpColor::Pink, "AND(&):1&1=1,0&0,0&1,1&0=0"},
    {4, 390, HelpColor::Pink, "OR(|):0|1,1|0,1|1=1,0|0=0"},
    {4, 410, HelpColor::Pink, "XOR(^):0^1,1^0=1,0^0,1^1=0"},
    {4, 430, HelpColor::Pink, "シフト:1つずつずらしあきに0"},
// KindStars
    {5, 30, HelpColor::Green, "subゲーム[ほしとりぃ]"},
    {5, 50, HelpColor::Green, "(★そうさそくどはふよう)"},
    {5, 110, HelpColor::White, "おどっているほしが[いちばん"},
    {5, 130, HelpColor::White, "したにくるときにタイミング"},
    {5, 150, HelpColor::White, "をあわせてつかまえるの."},
    {5, 170, HelpColor::Green, "もんだいにこたえつづけて"},
    {5, 190, HelpColor::Green, "123てんになればクリア!!"},
    {5, 210, HelpColor::White, "◆つかまえるほし:"},
    {5, 230, HelpColor::White, "あかR,みどりG,あおB,きY"},
    {5, 250, HelpColor::White, "のしていにしたがう"},
    {5, 270, HelpColor::White, "◆てじゅん:"},
    {5, 290, HelpColor::White, "しろまるを[おす+ずらす]"},
    {5, 310, HelpColor::White, "していのほしで[はなす]"},
    {5, 330, HelpColor::Pink, "◆じょうけん:"},
    {5, 350, HelpColor::Pink, "していのほしがいちばんした"},
    {5, 370, HelpColor::Pink, "にくるときいがいにはなすと"},
    {5, 390, HelpColor::Pink, "ミスとしてはんていされる"},
    {5, 410, HelpColor::White, "◆もくてき:かだいのないよう"},
    {5, 430, HelpColor::White, "をりかいするれんしゅう"},
};

constexpr int HelpColumnX = 390;
// Left edge of the bottom message lines drawn through BottomLine.
constexpr int BottomLeftX = 30;

// One level's gain line and optional loss line for one base-point column.
struct ScoringLine {
    const char* gain;
    const char* loss;  // nullptr: no second line
};

// By level (Lv.1 to Lv.4) and base points (8: kinds 0 and 4, 4: kind 1, 16: kind 2,
// 1: kinds 3 and 5 and anything else).
constexpr ScoringLine ScoringLines[4][4] = {
    {
        {"かてん=[+8+れんぞくOKすうx2]", nullptr},
        {"かてん=[+4+れんぞくOKすうx2]", nullptr},
        {"かてん=[+16+れんぞくOKすうx2]", nullptr},
        {"かてん=[+1+れんぞくOKすうx2]", nullptr},
    },
    {
        {"◆かてん=[+8+れんぞくOKすうx2]", "◆げんてん=[8]"},
        {"◆かてん=[+4+れんぞくOKすうx2]", "◆げんてん=[4]"},
        {"◆かてん=[+16+れんぞくOKすうx2]", "◆げんてん=[16]"},
        {"◆かてん=[+1+れんぞくOKすうx2]", "◆げんてん=[1]"},
    },
    {
        {"◆かてん=[+8+れんぞくOKすうx2]", "◆げんてん=[1ぱつで0てんになるかず]"},
        {"◆かてん=[+4+れんぞくOKすうx2]", "◆げんてん=[1ぱつで0てんになるかず]"},
        {"◆かてん=[+16+れんぞくOKすうx2]", "◆げんてん=[1ぱつで0てんになるかず]"},
        {"◆かてん=[+1+れんぞくOKすうx2]", "◆げんてん=[1ぱつで0てんになるかず]"},
    },
    // Lv.4 says "x2" while a right answer there gains the run length less one; that is how
    // the class words it.
    {
        {"◆かてん=[れんぞくOKすうx2]", "◆げんてん=[1ぱつで0てんになるかず]"},
        {"◆かてん=[れんぞくOKすうx2]", "◆げんてん=[1ぱつで0てんになるかず]"},
        {"◆かてん=[れんぞくOKすうx2]", "◆げんてん=[1ぱつで0てんになるかず]"},
        {"◆かてん=[れんぞくOKすうx2]", "◆げんてん=[1ぱつで0てんになるかず]"},
    },
};

// The two lines drawn at y 670 and 690 by DrawClass1AdviceLines.
struct AdvicePair {
    const char* first;
    const char* second;
};

// By kind 0 to 4, before ([0]) and after ([1]) the first right answer; kind 5 has none.
constexpr AdvicePair Advice[5][2] = {
    {
        {"こうかんするカード→たいひばしょ,こうかんあいて→あき(カードがいなく",
         "なったところ),たいひばしょのカード→あき…これがこうかんのきほんです."},
        {"ここのもんだいではヨコかタテのどちらかが0ならタテ/ヨコにこうかん,",
         "どちらも0でないならななめにこうかんすればいいことをりかいしましょう."},
    },
    {
        {"おたからやカギをもんだいにあわせておいてみて[はんいをしる]ばあいに",
         "じゃまな(もとからある)ブロックは,おきたいものとおもってつかいましょう."},
        {"もんだいにあわせておたからやカギのおけるはんいをしればおたからやカギ",
         "またはりょうほうの[なにか]にきづきます.それがわかるとすぐにとけます."},
    },
    {
        {"[あき](ちゃいろ)にブロックをおくそうさのくりかえしでカギにちかづけた",
         "あとにのせ,[あき]を[たから]へのみちにまわしてまたカギをのせるのです."},
        {"[はなび]がふえてくるとカギはとおれても[あき](ちゃいろ)がとおれない",
         "というところもふえます.[あき]をおおきくまわりこませるのがコツです."},
    },
    {
        {"さいしょの1,2もんは[すうこずつくらべる]といったやりかたでもいいですが,",
         "ずっとそんなことはやっていられないでしょう.…じつはかんたんにとけます."},
        {"タテはなんしゅるい?? [おたから,かべ…][まど,×…]どうしはなぜダメ??",
         "それがわかるとスクショをつかったりしなくてもかんたんにとけます."},
    },
    {
        {"うえのせつめいから…0101に1100をANDすると0100,ORは1101,XORは1001.",
         "01011111のひだりシフトは10111110,みぎシフトは00101111,+1は01100000."},
        {"デジタルえんざんはPC,スマホなどのコンピュータせいぎょにかかせないもの.",
         "データをあつかうようなことのないひともしっておいてそんにはなりません."},
    },
};

void BottomLine(int y, HelpColor color, const char* text)
{
    // Every bottom line gets the "## " prefix.
    DrawFormatString(BottomLeftX, y, ColorOf(color), "## %s", text);
}

}  // namespace

// Draws the right-hand help column for one sub-game, with the clear count placed inside it.
void DrawClass1HelpBlock(const Class1HelpFacts& facts)
{
    // A kind outside 0 to 5 shows kind 0's block rather than nothing.
    const int kind = facts.kind >= 0 && facts.kind <= 5 ? facts.kind : 0;
    // The whole table is scanned on each call; one kind's lines are drawn in table order, which is
    // also top to bottom.
    for (const HelpLine& line : HelpBlock) {
        if (line.kind != kind)
            continue;
        DrawFormatString(HelpColumnX, line.y, ColorOf(line.color), "%s", line.text);
        // Each kind has exactly one line at y 50, so the pink clear count appears once per block,
        // at y 70 in the gap left for it.
        if (line.y == 50)
            DrawFormatString(HelpColumnX, 70, ColorOf(HelpColor::Pink), "ごうかくのおめんじょう:%d",
                             facts.clearCount);
    }
}

// The bottom-left lines at y 470 to 530: a boss remark, or first-visit remarks while this level's
// clear count is 0.
void DrawClass1StepZeroLines(const Class1HelpFacts& facts)
{
    // Nothing is drawn here while the intro or the celebration plays.
    if (facts.introRunning || facts.celebrationRunning)
        return;
    // The boss message takes over from the first-visit lines and shows whatever the clear count
    // is.
    if (facts.step == StepBoss) {
        BottomLine(510, HelpColor::Yellow, "ボスがえらんだこのかだい…おなじといで");
        BottomLine(530, HelpColor::Yellow, "あきるけど,まちがわないようにね!!!");
        return;
    }
    // Past this point the lines are only for a level not yet cleared.
    if (facts.clearCount != 0)
        return;
    // A class never cleared explains where its start points come from; a class cleared before
    // shows, from level 1 on, a note that this level is harder. With clears at level 0, nothing is
    // drawn.
    if (!facts.classHasClears) {
        BottomLine(470, HelpColor::Green, "Result(せいせき)の2けたずつに1,2,4,8を");
        BottomLine(490, HelpColor::Green, "かけたてんをこのクラスにいかしてるよ.");
        // The third line follows the start points: 0, then 1 to 9 (any negative value also lands
        // here), then 10 and more.
        if (facts.startPoints == 0)
            BottomLine(510, HelpColor::Yellow, "(Resultはまだぜんぶ0みたいだけど)");
        else if (facts.startPoints <= 9)
            BottomLine(510, HelpColor::Yellow, "(Resultはぜんぶたしてもまだ1ケタだけど)");
        else
            BottomLine(510, HelpColor::Yellow, "いじわるのためのクラスじゃないからね.");
    } else if (facts.level >= 1) {
        BottomLine(470, HelpColor::Green, "まえのレベルよりすこしきびしいよ.");
        BottomLine(490, HelpColor::Green, "つよくなってもらいたいからね.");
        BottomLine(510, HelpColor::Yellow, "あなたはきっと…できるひとだから…");
    }
}

void DrawClass1ScoringLines(const Class1HelpFacts& facts)
{
    // Levels outside 0 to 3 have no row in ScoringLines, so nothing is drawn for them.
    if (facts.introRunning || facts.celebrationRunning || facts.level < 0 || facts.level > 3)
        return;
    // Column 3 is the default for kinds 3, 5 and any other value. Example: kind 4 at level 2 reads
    // column 0, the +8 gain line with the one-shot loss line.
    int column = 3;
    if (facts.kind == 0 || facts.kind == 4)
        column = 0;
    else if (facts.kind == 1)
        column = 1;
    else if (facts.kind == 2)
        column = 2;
    const ScoringLine& line = ScoringLines[facts.level][column];
    BottomLine(610, HelpColor::White, line.gain);
    // Level 0 rows have no loss line, so only the gain line shows there.
    if (line.loss != nullptr)
        BottomLine(630, HelpColor::White, line.loss);
}

void DrawClass1AdviceLines(const Class1HelpFacts& facts)
{
    // Kind 5 has no advice row, and out-of-range kinds are refused here before Advice is indexed.
    if (facts.celebrationRunning || facts.kind < 0 || facts.kind > 4)
        return;
    const int white = ColorOf(HelpColor::White);
    // The extra line at y 650 shows only for the card seesaw, before its first right answer, while
    // the intro runs; the advice pair below still draws during the intro.
    if (facts.kind == 0 && facts.answeredRight == 0 && facts.introRunning)
        DrawFormatString(BottomLeftX, 650, white, "%s", "いかの[きほん]にそってうごかして(そのあともどして)みましょう.");
    // Any non-zero answeredRight picks the second pair; zero picks the first.
    const AdvicePair& pair = Advice[facts.kind][facts.answeredRight != 0 ? 1 : 0];
    DrawFormatString(BottomLeftX, 670, white, "%s", pair.first);
    DrawFormatString(BottomLeftX, 690, white, "%s", pair.second);
}
