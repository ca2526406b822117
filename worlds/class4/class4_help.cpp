// The explanations of しょうめんとっぱぁ, in the order and at the places the game shows
// them.
#include "worlds/class4/class4_help.h"

#include "frame/platform.h"
#include "frame/progress.h"
#include "worlds/class4/class4_cells.h"

namespace {

// ---- Held pieces, at x 61 --------------------------------------------------------------

constexpr int PieceX = 61;

// Drawn by DrawPieceHelp while a [や] opponent is held. It has twelve lines, 20 pixels apart from y
// 146, with a gap from 246 to 306.
constexpr PlacedText OpponentYaHelp[] = {
    {PieceX, 146, Ink::Green, "あいてブロック[や]:"},
    {PieceX, 166, Ink::White, "みかた(×がわのブロック1たい)が"},
    {PieceX, 186, Ink::White, "〇にとうたつするのをはばむために"},
    {PieceX, 206, Ink::White, "メンバーとともに×へすすみながら"},
    {PieceX, 226, Ink::White, "[や]のつよさでげきとつまたは"},
    {PieceX, 246, Ink::White, "せんとうで[や]をはなってくる."},
    {PieceX, 306, Ink::White, "[や]のつよさはいかのとおりなので"},
    {PieceX, 326, Ink::White, "[ひ]でたおすか[や]であいうちを"},
    {PieceX, 346, Ink::White, "ねらうためにヨロイがひつよう."},
    {PieceX, 366, Ink::Green, "☆[ひ]のヨロイでたおせる"},
    {PieceX, 386, Ink::Green, "☆[や]のヨロイであいうち"},
    {PieceX, 406, Ink::Green, "--(ヨロイはきえるがたおされない)"},
};

// Laid on the same twelve y positions as the [や] help. The empty string at 246 keeps that slot.
constexpr PlacedText OpponentHiHelp[] = {
    {PieceX, 146, Ink::Green, "あいてブロック[ひ]:"},
    {PieceX, 166, Ink::White, "みかた(×がわのブロック1たい)が"},
    {PieceX, 186, Ink::White, "〇にとうたつするのをはばむために"},
    {PieceX, 206, Ink::White, "メンバーとともに×へすすみながら"},
    {PieceX, 226, Ink::White, "[ひ]のつよさでげきとつしてくる."},
    {PieceX, 246, Ink::White, ""},
    {PieceX, 306, Ink::White, "[ひ]のつよさはいかのとおりなので"},
    {PieceX, 326, Ink::White, "[ひ]であいうちをねらうために"},
    {PieceX, 346, Ink::White, "ヨロイがひつよう."},
    {PieceX, 366, Ink::Green, "☆[ひ]のヨロイであいうち"},
    {PieceX, 386, Ink::Green, "--(ヨロイはきえるがたおされない)"},
    {PieceX, 406, Ink::Green, "☆[や]のヨロイではたおされる"},
};

// Drawn for any robot value 1 to 12, armoured or not, since DrawPieceHelp tests IsRobot.
constexpr PlacedText RobotHelp[] = {
    {PieceX, 146, Ink::Green, "みかたブロック:"},
    {PieceX, 166, Ink::White, "あいて(〇がわのブロックふくすう)"},
    {PieceX, 186, Ink::White, "が[ひ]と[や]のわざですすんでくる"},
    {PieceX, 206, Ink::White, "のをとっぱして〇をねらう."},
    {PieceX, 226, Ink::White, "あいてのわざをいただいてヨロイと"},
    {PieceX, 246, Ink::White, "してみにつけてまもり/せめをする."},
    {PieceX, 306, Ink::White, "いかのつよさなのでくふうがいる."},
    {PieceX, 326, Ink::Green, "☆[や]は[ひ]のヨロイでたおせる"},
    {PieceX, 346, Ink::Green, "☆ヨロイなしでは[ひ][や]にまける"},
    {PieceX, 366, Ink::Green, "☆[ひ]x[ひ]/[や]x[や]はあいうち"},
    {PieceX, 386, Ink::Green, "--(ヨロイはきえるがたおされない)"},
    {PieceX, 406, Ink::Green, "☆[や]のヨロイでは[ひ]にまける"},
};

// ---- The hint button, at x 63; the lines from y 466 on stand below the board -----------

constexpr int HintX = 63;

// Lines run 20 pixels apart except for the jump from 406 to 466, which the two arrow lines mark at
// both ends.
constexpr PlacedText HintHelp[] = {
    {HintX, 186, Ink::Green, "こうりゃく"},
    {HintX, 206, Ink::Green, "れい"},
    {HintX, 226, Ink::White, "◆〇～×のあいだのブロック(3しゅ)"},
    {HintX, 246, Ink::White, "--をおして,いみとつよさをりかい"},
    {HintX, 306, Ink::White, "◆リストをおしたままわざのなまえ"},
    {HintX, 326, Ink::White, "--にずらして,つかいかたをりかい"},
    {HintX, 346, Ink::White, "◆とうろくをおしててじゅんりかい"},
    {HintX, 366, Ink::White, "◆それをふまえて,たとえば…"},
    {HintX, 386, Ink::White, "--いかのようなくふうでこうりゃく"},
    {HintX, 406, Ink::Green, "↓↓↓"},
    {HintX, 466, Ink::Green, "↓↓↓"},
    {HintX, 486, Ink::Green, "☆[ひ]/[や]をかぶって[や]のまえに"},
    {HintX, 506, Ink::Green, "--すすみ[や]にうたれて[あいうち]"},
    {HintX, 526, Ink::Green, "--になるのをねらう"},
    {HintX, 546, Ink::Green, "☆[や]をかぶって[や]にふまれる,"},
    {HintX, 566, Ink::Green, "--[ひ]をかぶって[ひ]/[や]にふま"},
    {HintX, 586, Ink::Green, "--れることで[あいうち]をねらう"},
    {HintX, 606, Ink::Green, "☆すすむわざのあとにとるわざまたは"},
    {HintX, 626, Ink::Green, "--とるわざのあとにすすむわざをくみ"},
    {HintX, 646, Ink::Green, "--あわせてあいてブロックをとっぱ"},
    {HintX, 666, Ink::Green, "--(せめ/まもりのあと/さきをくふう)"},
};

// ---- A refused pick: why the circuits take no such pair --------------------------------

constexpr PlacedText RefusalExplanation[] = {
    {HintX, 406, Ink::Yellow, "↓↓↓"},
    {HintX, 466, Ink::Yellow, "↓↓↓"},
    {HintX, 486, Ink::Yellow, "このホシをうばったあいてにひどい"},
    {HintX, 506, Ink::Yellow, "つかいかたですてられたぶひんを"},
    {HintX, 526, Ink::Yellow, "さいりようしているので…かいろが"},
    {HintX, 546, Ink::Yellow, "A,Bの2けいとうしかないうえに,"},
    {HintX, 566, Ink::Yellow, "Aせんようわざ[すすむ/もどる]"},
    {HintX, 586, Ink::Yellow, "どうしのれんぱつとBせんようわざ"},
    {HintX, 606, Ink::Yellow, "[まえからとる/うしろからとる"},
    {HintX, 626, Ink::Yellow, "/まえにおく/うしろにおく]どうし"},
    {HintX, 646, Ink::Yellow, "のれんぱつができないの."},
    {HintX, 666, Ink::Yellow, "AとBのれんぞく/BとAのれんぞくは"},
    {HintX, 686, Ink::Yellow, "もんだいないから,くふうしてね～"},
};

// ---- The help of each command while a list head is held --------------------------------

// One line of a help column; the column starts at y 166, one line every 20 pixels.
struct HelpSay {
    // Only the line's colour. Its y comes from its place in the column, counted by
    // DrawCommandHelp.
    Ink ink;
    const char* text;
};

// Everything one command's help draws: the plate pictures on the hovered list cells, the fixed
// green labels, then lines and moreLines as one column at columnX.
struct CommandHelp {
    std::span<const PlatePoint> plates;
    std::span<const PlacedText> labels;  // green, at fixed places
    int columnX;
    std::span<const HelpSay> lines;
    // Empty for most helps. When it is set, DrawCommandHelp carries on right below lines with no
    // gap.
    std::span<const HelpSay> moreLines = {};  // an ending that several helps share
};

// Line n of a column lands at y = 166 + 20n; for example the tenth line, n = 9, lands at 346.
constexpr int ColumnTop = 166;
// List A's helps write at RightColumnX and list B's at LeftColumnX, as the CommandHelp table below
// sets.
constexpr int LeftColumnX = 63;
constexpr int RightColumnX = 223;

// The yellow endings: a robot has a life too, and Lv.1 already teaches the salute.
constexpr HelpSay RobotsLiveToo[] = {
    {Ink::Yellow, "ロボにもいのち"}, {Ink::Yellow, "があることや"},   {Ink::Yellow, "はかいするのが"},
    {Ink::Yellow, "もくてきでない"}, {Ink::Yellow, "ことはLv.1でわ"}, {Ink::Yellow, "かっておいてね."},
};
// The shared ending of both respect helps and the apology help.
constexpr HelpSay LikeTheSalute[] = {
    {Ink::Yellow, "Lv.1でわかって"}, {Ink::Yellow, "ほしいのはけい"}, {Ink::Yellow, "れいとおなじよ."},
};

// Plate points are picture centres: (81, 201) is cell (2,1) by 41 + 40*col and 121 + 40*row, the
// same rule DrawGoalJump uses for the robot. Each label sits 18 pixels left of and 15 above its
// plate.
constexpr PlatePoint ForwardPlate[] = {{81, 201}};
constexpr PlacedText ForwardLabel[] = {{63, 186, Ink::Green, "すすむ"}};
constexpr HelpSay ForwardLines[] = {
    {Ink::Green, "〇にむけて1つ"},  {Ink::Green, "いどう.いどう"},  {Ink::Green, "さきがあいての"},
    {Ink::Green, "こまのばあいは"}, {Ink::Green, "へんしんをまえ"}, {Ink::Green, "もってしたうえ"},
    {Ink::Green, "つぎのあいての"}, {Ink::Green, "[や]のわざにも"}, {Ink::Green, "きをつけながら"},
    {Ink::Green, "つかう."},
};

constexpr PlatePoint BackPlate[] = {{81, 241}};
constexpr PlacedText BackLabel[] = {{63, 226, Ink::Green, "もどる"}};
constexpr HelpSay BackLines[] = {
    {Ink::Green, "×にむけて1つ"},  {Ink::Green, "いどう.あいて"},  {Ink::Green, "のいどうでぶつ"},
    {Ink::Green, "かるのをさけて"}, {Ink::Green, "つぎであいての"}, {Ink::Green, "わざをいただく"},
    {Ink::Green, "ことをそうてい"}, {Ink::Green, "してつかう."},
};

constexpr PlatePoint EndPlate[] = {{81, 281}};
constexpr PlacedText EndLabel[] = {{63, 266, Ink::Green, "おわり"}};
constexpr HelpSay EndLines[] = {
    {Ink::Green, "コマンドの"},     {Ink::Green, "おわりをしめし,"}, {Ink::Green, "とうろくずみの"},
    {Ink::Green, "いみもしめす."},  {Ink::Green, "これの1つまえ"},   {Ink::Green, "までにゴールに"},
    {Ink::Green, "たっしていなけ"}, {Ink::Green, "れば,しっぱい."},  {Ink::White, "この[おわり]の"},
    {Ink::White, "とうろくにて"},   {Ink::White, "プレイかいし."},
};

constexpr PlatePoint SalutePlate[] = {{81, 321}};
constexpr PlacedText SaluteLabel[] = {{63, 306, Ink::Green, "けいれい"}};
constexpr HelpSay SaluteLinesA[] = {
    {Ink::Green, "Lv.2いこうで…"}, {Ink::Green, "やぶれたあいて"}, {Ink::Green, "へおもいをつた"},
    {Ink::Green, "えるためにちゅ"}, {Ink::Green, "うおうのせきひ"}, {Ink::Green, "にけいれいする"},
    {Ink::Green, "のにつかう."},
};
// List B words the seventh line its own way.
constexpr HelpSay SaluteLinesB[] = {
    {Ink::Green, "Lv.2いこうで…"}, {Ink::Green, "やぶれたあいて"}, {Ink::Green, "へおもいをつた"},
    {Ink::Green, "えるためにちゅ"}, {Ink::Green, "うおうのせきひ"}, {Ink::Green, "にけいれいする"},
    {Ink::Green, "ためにつかう."},
};

// The plate marks (2,2) whichever list is held, because both lists route that cell to this help.
constexpr PlatePoint TurnRightPlate[] = {{121, 201}};
constexpr PlacedText TurnRightLabel[] = {{103, 186, Ink::Green, "みぎにむく"}};
constexpr HelpSay TurnRightLines[] = {
    {Ink::Green, "Lv.2いこうで…"}, {Ink::Green, "やぶれたあいて"}, {Ink::Green, "へおもいをつた"},
    {Ink::Green, "えるためにちゅ"}, {Ink::Green, "うおうのせきひ"}, {Ink::Green, "のほうをむく"},
    {Ink::Green, "のにつかう."},
};

// Plate on (5,4), a cell that both lists answer with this help.
constexpr PlatePoint NonePlate[] = {{201, 321}};
constexpr PlacedText NoneLabel[] = {{183, 306, Ink::Green, "なし"}};
constexpr HelpSay NoneLines[] = {
    {Ink::Green, "なにもしない."},  {Ink::Green, "あいてがちかづ"}, {Ink::Green, "いてくるのを"},
    {Ink::Green, "まったりあわせ"}, {Ink::Green, "わざでなくたん"}, {Ink::Green, "ぱつわざをだし"},
    {Ink::Green, "たりするときに"}, {Ink::Green, "つかう."},
};

// One plate for each cell the row accepts, columns 1 and 3 to 6 of row 6, so holding any of them
// marks all five.
constexpr PlatePoint RespectPlates[] = {{81, 361}, {161, 361}, {201, 361}, {241, 361}, {281, 361}};
constexpr PlacedText RespectLabels[] = {
    {63, 346, Ink::Green, "けいいx1"}, {143, 346, Ink::Green, "x2"}, {183, 346, Ink::Green, "x3"},
    {223, 346, Ink::Green, "x4"},      {263, 346, Ink::Green, "x5"},
};
// List A's respect wording. RespectLinesB says it its own way, and both take the LikeTheSalute
// ending.
constexpr HelpSay RespectLinesA[] = {
    {Ink::Green, "Lv.3いこうで…"},  {Ink::Green, "あいてのなくな"},   {Ink::Green, "ったロボのかず"},
    {Ink::Green, "だけけいいを"},    {Ink::Green, "ひょうするのに"},   {Ink::Green, "つかう."},
};
constexpr HelpSay RespectLinesB[] = {
    {Ink::Green, "Lv.3いこうで…"},  {Ink::Green, "やぶれてきえた"},   {Ink::Green, "あいてのロボの"},
    {Ink::Green, "かずだけけいい"},  {Ink::Green, "をひょうする"},     {Ink::Green, "ためにつかう."},
};

// Row 7 uses the same five columns as the respect row, and one apology help serves both lists.
constexpr PlatePoint ApologyPlates[] = {{81, 401}, {161, 401}, {201, 401}, {241, 401}, {281, 401}};
constexpr PlacedText ApologyLabels[] = {
    {63, 386, Ink::Green, "しゃいx1"}, {143, 386, Ink::Green, "x2"}, {183, 386, Ink::Green, "x3"},
    {223, 386, Ink::Green, "x4"},      {263, 386, Ink::Green, "x5"},
};
constexpr HelpSay ApologyLines[] = {
    {Ink::Green, "Lv.3いこうで…"},  {Ink::Green, "みずからたお"},     {Ink::Green, "したロボのかず"},
    {Ink::Green, "だけしゃいを"},    {Ink::Green, "しめすために"},     {Ink::Green, "つかう."},
};

// List B's four helps put their plate on column 5, rows 2 to 5.
constexpr PlatePoint TakeFrontPlate[] = {{241, 201}};
constexpr PlacedText TakeFrontLabel[] = {{223, 186, Ink::Green, "まえからとる"}};
constexpr HelpSay TakeFrontLines[] = {
    {Ink::Green, "〇のほうこうの"}, {Ink::Green, "1つだけまえの"},   {Ink::Green, "あいてからわざ"},
    {Ink::Green, "をいただいて"},   {Ink::Green, "ヨロイとして"},     {Ink::Green, "そうちゃくする."},
    {Ink::Green, "[や]は[や]から"}, {Ink::Green, "[ひ]は[や][ひ]"},   {Ink::Green, "からみをまもる."},
    {Ink::Green, "[ひ]と[ひ]か"},   {Ink::Green, "[や]と[や]なら"},   {Ink::Green, "あいてとともに"},
    {Ink::Green, "ヨロイもきえる."},
};

constexpr PlatePoint TakeBackPlate[] = {{241, 241}};
constexpr PlacedText TakeBackLabel[] = {{223, 226, Ink::Green, "うしろからとる"}};
constexpr HelpSay TakeBackLines[] = {
    {Ink::Green, "×のほうこうの"},   {Ink::Green, "1つだけまえの"},    {Ink::Green, "あいてからわざ"},
    {Ink::Green, "をいただいて"},     {Ink::Green, "ヨロイとして"},      {Ink::Green, "そうちゃくする."},
    {Ink::Green, "[まえからとる]"},   {Ink::Green, "とほうこう"},        {Ink::Green, "いがいはおなじ."},
    {Ink::Yellow, "[うしろにおく]"},  {Ink::Yellow, "でぬいだヨロイ"},   {Ink::Yellow, "をふたたびきる"},
    {Ink::Yellow, "のにつかえるね."},
};

constexpr PlatePoint PutFrontPlate[] = {{241, 281}};
constexpr PlacedText PutFrontLabel[] = {{223, 266, Ink::Green, "まえにおく"}};
constexpr HelpSay PutFrontLines[] = {
    {Ink::Green, "〇のほうこうの"},  {Ink::Green, "1つだけまえに"},  {Ink::Green, "ぬいだヨロイを"},
    {Ink::Green, "おく.まえの"},     {Ink::Green, "あいてをたおす"}, {Ink::Green, "ことをそうてい"},
    {Ink::Green, "してつかう."},     {Ink::Yellow, "まえにあいてが"}, {Ink::Yellow, "いないときに"},
    {Ink::Yellow, "つかうと,つぎ"},  {Ink::Yellow, "でたおされる"},   {Ink::Yellow, "からきをつけて."},
};

constexpr PlatePoint PutBackPlate[] = {{241, 321}};
constexpr PlacedText PutBackLabel[] = {{223, 306, Ink::Green, "うしろにおく"}};
constexpr HelpSay PutBackLines[] = {
    {Ink::Green, "×のほうこうの"}, {Ink::Green, "1つだけまえに"},  {Ink::Green, "ぬいだヨロイを"},
    {Ink::Green, "おく."},          {Ink::Green, "[まえにおく]"},    {Ink::Green, "とほうこう"},
    {Ink::Green, "いがいはおなじ."}, {Ink::Green, "どういうばめん"}, {Ink::Green, "でつかえばいい"},
    {Ink::Green, "のかあたまを"},   {Ink::Green, "ひねるべき."},
};

// No column goes past y 406: the longest, thirteen lines with any ending counted, runs from 166 to
// 406.
constexpr CommandHelp ForwardHelp = {ForwardPlate, ForwardLabel, RightColumnX, ForwardLines};
constexpr CommandHelp BackHelp = {BackPlate, BackLabel, RightColumnX, BackLines};
constexpr CommandHelp EndHelp = {EndPlate, EndLabel, RightColumnX, EndLines};
// The salute and turn helps end with RobotsLiveToo, and the respect and apology helps with
// LikeTheSalute. The others leave moreLines empty.
constexpr CommandHelp SaluteHelpA = {SalutePlate, SaluteLabel, RightColumnX, SaluteLinesA, RobotsLiveToo};
constexpr CommandHelp SaluteHelpB = {SalutePlate, SaluteLabel, RightColumnX, SaluteLinesB, RobotsLiveToo};
constexpr CommandHelp TurnRightHelp = {TurnRightPlate, TurnRightLabel, RightColumnX, TurnRightLines, RobotsLiveToo};
constexpr CommandHelp NoneHelp = {NonePlate, NoneLabel, RightColumnX, NoneLines};
constexpr CommandHelp RespectHelpA = {RespectPlates, RespectLabels, RightColumnX, RespectLinesA, LikeTheSalute};
constexpr CommandHelp RespectHelpB = {RespectPlates, RespectLabels, RightColumnX, RespectLinesB, LikeTheSalute};
constexpr CommandHelp ApologyHelp = {ApologyPlates, ApologyLabels, RightColumnX, ApologyLines, LikeTheSalute};
constexpr CommandHelp TakeFrontHelp = {TakeFrontPlate, TakeFrontLabel, LeftColumnX, TakeFrontLines};
constexpr CommandHelp TakeBackHelp = {TakeBackPlate, TakeBackLabel, LeftColumnX, TakeBackLines};
constexpr CommandHelp PutFrontHelp = {PutFrontPlate, PutFrontLabel, LeftColumnX, PutFrontLines};
constexpr CommandHelp PutBackHelp = {PutBackPlate, PutBackLabel, LeftColumnX, PutBackLines};

// The five cells of the けいい and しゃい rows: any of them shows the row's help.
bool InMultiplesRow(int col) { return col == 1 || (col >= 3 && col <= 6); }

// The help of a list is chosen by the hovered cell's place, not by what it holds.
const CommandHelp* ListAHelpAt(int row, int col)
{
    // Tested in order, and the first match wins. Any other cell, such as (2,3), the list head at
    // (1,1) or column 2 of rows 6 and 7, gives nullptr, and then only the heading is drawn.
    if (row == 2 && col == 1)
        return &ForwardHelp;
    if (row == 3 && col == 1)
        return &BackHelp;
    if (row == 4 && col == 1)
        return &EndHelp;
    if (row == 5 && col == 1)
        return &SaluteHelpA;
    // List A shows みぎにむく on (2,3) but explains it on (2,2), where list B shows it.
    if (row == 2 && col == 2)
        return &TurnRightHelp;
    if (row == 5 && col == 4)
        return &NoneHelp;
    if (row == 6 && InMultiplesRow(col))
        return &RespectHelpA;
    if (row == 7 && InMultiplesRow(col))
        return &ApologyHelp;
    return nullptr;
}

// List B answers its own column 5 at rows 2 to 5. It also answers the shared cells (5,4), (2,2)
// and (5,1) and rows 6 and 7, using its own salute and respect wording.
const CommandHelp* ListBHelpAt(int row, int col)
{
    if (row == 2 && col == 5)
        return &TakeFrontHelp;
    if (row == 3 && col == 5)
        return &TakeBackHelp;
    if (row == 4 && col == 5)
        return &PutFrontHelp;
    if (row == 5 && col == 5)
        return &PutBackHelp;
    if (row == 5 && col == 4)
        return &NoneHelp;
    if (row == 2 && col == 2)
        return &TurnRightHelp;
    if (row == 5 && col == 1)
        return &SaluteHelpB;
    if (row == 6 && InMultiplesRow(col))
        return &RespectHelpB;
    if (row == 7 && InMultiplesRow(col))
        return &ApologyHelp;
    return nullptr;
}

// Plates are drawn first, then the labels over them, then the column from ColumnTop.
void DrawCommandHelp(const CommandHelp& help, int plateHandle)
{
    DrawPlates(help.plates, plateHandle);
    DrawPlaced(help.labels);
    int y = ColumnTop;
    // lines and moreLines share one y counter, so the ending starts on the line after the last of
    // lines. For example, SaluteHelpA's seven lines take 166 to 286, and RobotsLiveToo starts at
    // 306.
    for (std::span<const HelpSay> part : {help.lines, help.moreLines}) {
        for (const HelpSay& line : part) {
            DrawFormatString(help.columnX, y, InkColor(line.ink), "%s", line.text);
            y += 20;
        }
    }
}

// ---- The right column's rules panel ------------------------------------------------------

constexpr PlacedText RingRules[] = {
    {TextRightX, 110, Ink::White, "ゴールブロック〇をめざして"},
    {TextRightX, 130, Ink::White, "あいてのブロックたちを"},
    {TextRightX, 150, Ink::White, "しょうめんからとっぱするの."},
    {TextRightX, 170, Ink::Green, "かつてこの[ははなるホシ]を"},
    {TextRightX, 190, Ink::Green, "まもってくれたブロックロボ"},
    {TextRightX, 210, Ink::Green, "にだすコマンド(めいれい)を"},
    {TextRightX, 230, Ink::Green, "くみたててめざめさせるのよ."},
    {TextRightX, 250, Ink::Yellow, "ただし…このホシをうばった"},
    {TextRightX, 270, Ink::Yellow, "あいてにつかいすてられた"},
    {TextRightX, 290, Ink::Yellow, "ぶひんはかいろがA,Bだけで…"},
    {TextRightX, 310, Ink::White, ""},
    {TextRightX, 330, Ink::White, "いかはマスをおせばわかるよ"},
    {TextRightX, 350, Ink::Pink, "◆キャラクタとコマンドの"},
    {TextRightX, 370, Ink::Pink, "--いみとつよさのかんけい"},
    {TextRightX, 390, Ink::Pink, "◆コマンドとうろくてじゅん"},
    {TextRightX, 410, Ink::Pink, "--(プレイかいしをふくむ)"},
    {TextRightX, 430, Ink::Pink, "◆こうりゃくてじゅんのれい"},
};

// ---- The bottom left, through "## %s" ----------------------------------------------------

const TextLine BossTask[] = {
    {510, Ink::Yellow, "あいてがふえたっ,ボスとうじょうね!!"},
    {530, Ink::Yellow, "ちなみに…どのブロックがボスかとか"},
    {550, Ink::Yellow, "そういういみじゃないからね."},
    {570, Ink::Yellow, "あいてが5にんになってたいへんなうえに"},
    {590, Ink::Yellow, "あいてのせんとうは×ブロックにちかく"},
    {610, Ink::Yellow, "みかたは〇ブロックにとおくなったから"},
    {630, Ink::Yellow, "このチームのとっぱというかだいこそが"},
    {650, Ink::Yellow, "ボスってことなの."},
};

// Shown by DrawRingHints only while no level of the class has a clear.
const TextLine FirstVisitStory[] = {
    {470, Ink::Green, "このクラスでかんもんをとっぱすることが"},
    {490, Ink::Green, "このははなるホシのみらいにつながるの."},
    {510, Ink::Yellow, "あなたをまねいたあのかたがそうだと…"},
};

// Shown at level 1 or higher once some level of the class has a clear.
const TextLine HigherLevelStory[] = {
    {470, Ink::Green, "まえのレベルよりすこしむずかしいよ."},
    {490, Ink::Green, "あなたをしんじるあのかたからのしれん."},
    {510, Ink::Yellow, "そのかたこそ,でんせつのくにの…"},
};

// The heading of the condition block. From level 1 on it is drawn above exactly one of the three
// blocks below.
const TextLine LevelConditions[] = {
    {550, Ink::White, "このレベルのじょうけん："},
    {570, Ink::White, "やぶれたあいてへおもいをつたえるため"},
    {590, Ink::White, "ゴールにとうたつするまでに…"},
};

// Each block repeats the one before and adds a line, matching JudgeRobotCell: level 1 asks for the
// salute, level 2 adds respect and level 3 adds apology.
const TextLine ConditionsLv2[] = {
    {610, Ink::Green, "ちゅうおうのせきひがわをむいてけいれい"},
};

const TextLine ConditionsLv3[] = {
    {610, Ink::Green, "ちゅうおうのせきひがわをむいてけいれい&"},
    {630, Ink::Green, "きえたあいてのかずだけけいいをしめす"},
};

// Drawn for level 3 and any higher level.
const TextLine ConditionsLv4[] = {
    {610, Ink::Green, "ちゅうおうのせきひがわをむいてけいれい&"},
    {630, Ink::Green, "きえたあいてのかずだけけいいをしめし,"},
    {650, Ink::Green, "みずからたおしたかずだけしゃいをしめす"},
};

}  // namespace

// Draws each entry at its own x and y in its ink, empty strings included.
void DrawPlaced(std::span<const PlacedText> lines)
{
    for (const PlacedText& line : lines)
        DrawFormatString(line.x, line.y, InkColor(line.ink), "%s", line.text);
}

// Each point is the centre of one copy of the picture, drawn at scale 1.0 and angle 0.
void DrawPlates(std::span<const PlatePoint> points, int plateHandle)
{
    for (const PlatePoint& point : points)
        DrawRotaGraph(point.x, point.y, 1.0, 0.0, plateHandle, FALSE);
}

// The held value is tested in order: the [や] opponent, the [ひ] opponent, then any robot value.
// Every other value draws nothing.
void DrawPieceHelp(int heldValue)
{
    if (heldValue == OpponentYa)
        DrawPlaced(OpponentYaHelp);
    else if (heldValue == OpponentHi)
        DrawPlaced(OpponentHiHelp);
    else if (IsRobot(heldValue))
        DrawPlaced(RobotHelp);
}

// Draws the whole hint block in one call, both the part in the left panel and the part below the
// board.
void DrawHintHelp() { DrawPlaced(HintHelp); }

// The yellow refusal lines, drawn in the hint's place from y 406 to 686.
void DrawRefusalExplanation() { DrawPlaced(RefusalExplanation); }

// The list heading is drawn even when the hovered cell has no help.
void DrawListAHelp(int row, int col, int plateHandle)
{
    DrawFormatString(63, 146, InkColor(Ink::Green), "%s", "▼わざリストＡ");
    if (const CommandHelp* help = ListAHelpAt(row, col))
        DrawCommandHelp(*help, plateHandle);
}

void DrawListBHelp(int row, int col, int plateHandle)
{
    DrawFormatString(223, 146, InkColor(Ink::Green), "%s", "▼わざリストＢ");
    if (const CommandHelp* help = ListBHelpAt(row, col))
        DrawCommandHelp(*help, plateHandle);
}

// Marks and labels both multiples rows together, without any help column.
void DrawMultiplesRows(int plateHandle)
{
    DrawPlates(RespectPlates, plateHandle);
    DrawPlates(ApologyPlates, plateHandle);
    DrawPlaced(RespectLabels);
    DrawPlaced(ApologyLabels);
}

// The seventeen rule lines, 20 pixels apart from y 110 to 430 at TextRightX. The empty line at 310
// leaves a blank row.
void DrawRingRules() { DrawPlaced(RingRules); }

// Chooses the lower-left texts of a ring stage from the step, this level's clear count, the
// class's clear-table row and the level.
void DrawRingHints(const RingHintFacts& facts)
{
    // The boss step shows its task alone, whatever the clear counts are.
    if (facts.step == StepBoss) {
        DrawLowerLeftLines(BossTask);
        return;
    }
    // From the first clear at this level on, the step texts stand here.
    if (facts.clearCount >= 1)
        return;
    // The class counts as never cleared only when all four entries of clearTableRow are 0.
    bool classNeverCleared = true;
    for (int l = 0; l < 4; ++l)
        classNeverCleared = classNeverCleared && facts.clearTableRow[l] == 0;
    // At level 0 with a clear elsewhere in the class, neither story is drawn, and the return below
    // leaves the corner empty.
    const bool higherLevel = facts.level >= 1;
    if (classNeverCleared)
        DrawLowerLeftLines(FirstVisitStory);
    else if (higherLevel)
        DrawLowerLeftLines(HigherLevelStory);
    // Only levels 1 and up draw conditions; level 0 stops after its story.
    if (!higherLevel)
        return;
    DrawLowerLeftLines(LevelConditions);
    // Any level of 3 or more falls to the Lv.4 block.
    if (facts.level == 1)
        DrawLowerLeftLines(ConditionsLv2);
    else if (facts.level == 2)
        DrawLowerLeftLines(ConditionsLv3);
    else
        DrawLowerLeftLines(ConditionsLv4);
}
