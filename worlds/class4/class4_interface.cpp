// What the command interface of class 4 shows: the plates of the heads and buttons, the
// selected or dragged command, the opened lists, the program view, the rules pop-up, and
// what a press shows while the button is held.
#include "frame/platform.h"
#include "frame/signals.h"
#include "worlds/class4/class4_help.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_program.h"

namespace {

// The fixed cells of the list heads and buttons. DrawHeldOverlay compares the pointer's cell with
// them to tell a release over the button's own cell from one elsewhere.
constexpr BoardCell HeadA = {1, 1};
constexpr BoardCell HeadB = {1, 5};
constexpr BoardCell HintButton = {2, 4};
constexpr BoardCell RegisterButton = {3, 4};
constexpr BoardCell RulesButton = {7, 7};

bool At(int row, int col, BoardCell cell) { return row == cell.row && col == cell.col; }

// The label of a cell stands at its top left, its picture on its centre.
int LabelX(int col) { return 23 + 40 * col; }
// For example, cell (2, 3) puts its label at (143, 186), which is where opened list A writes
// みぎにむく.
int LabelY(int row) { return 106 + 40 * row; }

// The text goes through "%s" as an argument, so it is never read as a format string.
void DrawGreen(int x, int y, const char* text) { DrawFormatString(x, y, InkColor(Ink::Green), "%s", text); }

void DrawPlateAt(int row, int col, int plateHandle) { DrawCellPicture(row, col, plateHandle); }

// Turns a board value into the label of a list head or button. Any other value gives nullptr, and
// DrawInterface then draws nothing for that cell.
const char* HeadLabel(int value)
{
    switch (value) {
    case ListHeaderA: return "▼わざリストＡ  ";
    case ListHeaderB: return "▼わざリストＢ  ";
    case HintButtonCell: return "▼こうりゃくれい";
    case RegisterButtonCell: return "▼わざとうろく　";
    default: return nullptr;
    }
}

// LabelX(7) = 303 and LabelY(7) = 386, so the label is split into two rows 20 pixels apart.
void DrawRulesButton(int plateHandle)
{
    DrawPlateAt(RulesButton.row, RulesButton.col, plateHandle);
    DrawGreen(303, 386, "ルー");
    DrawGreen(303, 406, "ル");
}

// The registration button as it shows while a command is selected or dragged.
void DrawRegisterButton(int plateHandle)
{
    // LabelX(4) = 183 and LabelY(3) = 226 are the label corner of the registration cell.
    DrawPlateAt(RegisterButton.row, RegisterButton.col, plateHandle);
    DrawGreen(183, 226, "とう");
    DrawGreen(183, 246, "ろく");
}

// heldValue minus ListItemBase is the command code. Codes without a cell (8, 9) show only the
// registration button.
void DrawSelectedCommand(int heldValue, int plateHandle)
{
    DrawRegisterButton(plateHandle);
    const BoardCell cell = ListItemCell(heldValue - ListItemBase);
    if (cell.row < 0)
        return;
    DrawPlateAt(cell.row, cell.col, plateHandle);
    DrawGreen(LabelX(cell.col), LabelY(cell.row), CommandName(heldValue - ListItemBase));
}

// ---- The opened lists ---------------------------------------------------------------------

// The rows of けいい and しゃい, the same in both lists, come from their help.
constexpr PlatePoint ListAPlates[] = {
    {41 + 40 * 1, 121 + 40 * 1}, {41 + 40 * 1, 121 + 40 * 2}, {41 + 40 * 3, 121 + 40 * 2},
    {41 + 40 * 1, 121 + 40 * 3}, {41 + 40 * 1, 121 + 40 * 4}, {41 + 40 * 1, 121 + 40 * 5},
    {41 + 40 * 4, 121 + 40 * 5},
};

// The i-th text labels the i-th plate of ListAPlates; the first plate is HeadA's own cell. The
// command cells match ItemCells, so a change here needs the same change in both other arrays.
constexpr PlacedText ListATexts[] = {
    {63, 146, Ink::Green, "▼わざリストＡ"},
    {63, 186, Ink::Green, "すすむ"},
    {143, 186, Ink::Green, "みぎにむく"},
    {63, 226, Ink::Green, "もどる"},
    {63, 266, Ink::Green, "おわり"},
    {63, 306, Ink::Green, "けいれい"},
    {183, 306, Ink::Green, "なし"},
};

constexpr PlatePoint ListBPlates[] = {
    {41 + 40 * 5, 121 + 40 * 1}, {41 + 40 * 5, 121 + 40 * 2}, {41 + 40 * 5, 121 + 40 * 3},
    {41 + 40 * 5, 121 + 40 * 4}, {41 + 40 * 4, 121 + 40 * 5}, {41 + 40 * 5, 121 + 40 * 5},
    {41 + 40 * 2, 121 + 40 * 2}, {41 + 40 * 1, 121 + 40 * 5},
};

// Paired in order with ListBPlates, whose first plate is HeadB's cell.
constexpr PlacedText ListBTexts[] = {
    {223, 146, Ink::Green, "▼わざリストＢ"},
    {223, 186, Ink::Green, "まえからとる"},
    {223, 226, Ink::Green, "うしろからとる"},
    {223, 266, Ink::Green, "まえにおく"},
    {183, 306, Ink::Green, "なし"},
    {223, 306, Ink::Green, "うしろにおく"},
    {103, 186, Ink::Green, "みぎにむく"},
    {63, 306, Ink::Green, "けいれい"},
};

// Plates are drawn first and labels over them. The けいい and しゃい rows come last because both lists
// share them.
void DrawList(std::span<const PlatePoint> plates, std::span<const PlacedText> texts, int plateHandle)
{
    DrawPlates(plates, plateHandle);
    DrawPlaced(texts);
    DrawMultiplesRows(plateHandle);
}

// ---- The program view, the notices and the rules pop-up -----------------------------------

constexpr PlacedText ProgramViewHead[] = {
    {63, 146, Ink::Green, "せんたく:リストをおしわざではなす"},
    {63, 166, Ink::Green, "とうろく:わざをおし[とうろく]で〃"},
    {63, 186, Ink::Green, "さくじょ:ここでよこへずらす"},
};
constexpr PlacedText ProgramViewFoot[] = {
    {63, 406, Ink::Green, "[おわり]のとうろくでプレイかいし"},
};

constexpr PlacedText PlayingNotice[] = {
    {63, 146, Ink::Green, "プレイちゅう!!"},
    {63, 166, Ink::Green, "せんたくなどのそうさはできません."},
};

constexpr PlacedText RefusalLines[] = {
    {63, 346, Ink::Green, "Aせんようわざ(あしわざ)れんぞく"},
    {63, 366, Ink::Green, "Bせんようわざ(てわざ)れんぞくに"},
    {63, 386, Ink::Green, "がいとうするものはえらべません!!"},
};

constexpr PlacedText RulesPageOne[] = {
    {61, 146, Ink::Green, "ルール:"},
    {131, 146, Ink::Red, "<よんだら[ＯＫ]をおす>"},
    {61, 166, Ink::White, "みかた(×がわのブロック1たい)が"},
    {61, 186, Ink::White, "あいて(〇がわブロックふくすう)に"},
    {61, 206, Ink::White, "たおされずに〇にとうたつすればOK."},
    {61, 226, Ink::White, "みかたが[せんて](さきにプレイ)で"},
    {61, 246, Ink::White, "1かいに2つのわざをあわせてだせる."},
    {181, 266, Ink::Green, "ＯＫ"},
    {61, 306, Ink::White, "[ごて]はあいてメンバーのすべてが"},
    {61, 326, Ink::White, "[ひ]と[や]のわざ(せんとうは[や]"},
    {61, 346, Ink::White, "をいる)ですすんでくるので,"},
    {61, 366, Ink::White, "みかた(せんて)はそのわざをいただ"},
    {61, 386, Ink::White, "いてヨロイとしてみにつけ,"},
    {61, 406, Ink::White, "まもり/せめをしながらすすむ."},
};

constexpr PlacedText RulesPageTwo[] = {
    {61, 146, Ink::Green, "ルール(つづき):"},
    {131, 166, Ink::Red, "<よんだら[ＯＫ]をおす>"},
    {61, 186, Ink::White, "Lv.きょうつうのじょうけんとして"},
    {61, 206, Ink::White, "あいてのヨロイはぬいでゴール."},
    {61, 226, Ink::White, "Lv.2いこうのじょうけんはそれぞれ"},
    {61, 246, Ink::White, "そのつどせつめいがある."},
    {181, 266, Ink::Green, "ＯＫ"},
};

// Lists the registered commands two per row, the A half at x 63 and the B half at x 223, with turn
// t at y = 206 + 20t. For example, n = 3 fills row 0 and only the left half of row 1.
void DrawProgramView(const std::uint8_t* board)
{
    DrawPlaced(ProgramViewHead);
    const int n = RegistrationCount(board);
    const int white = InkColor(Ink::White);
    for (int t = 0; t < RegistrationSlots / 2; ++t) {
        const int y = 206 + 20 * t;
        for (int half = 0; half < 2; ++half) {
            const int slot = 2 * t + half;
            // Every later slot also lies past n, so each remaining row breaks at once and nothing
            // more is drawn.
            if (n < slot + 1)
                break;
            const BoardCell cell = SlotCell(slot);
            const int code = board[CellIndex(cell.row, cell.col)] - RegisteredBase;
            DrawFormatString(half == 0 ? 63 : 223, y, white, "%s", CommandName(code));
        }
    }
    DrawPlaced(ProgramViewFoot);
}

// The page shown while the pop-up waits, and the key that goes on from it; a key still
// held after the wait is seen by the next frame, as every key is.
void WaitForOk()
{
    WaitKey();
    RefreshKeyHoldFrames();
}

// The checks run in order: nothing held, a running program, a refused pick, a countdown or
// released button, the rules cell, and finally the held value itself.
void DrawHeldOverlay(RunnerFrame& frame, const ScreenResources& resources, int row, int col)
{
    Class4Interface& held = Interface();
    std::uint8_t* board = frame.StageBoard;
    const int plate = resources.graphBox13;
    if (held.heldValue == 0) {
        // The first frame with nothing held or selected after the pop-up opened.
        if (held.heldFlag == 0 && !CountdownRuns(frame) && held.RulesPopupState == PopupPageOne) {
            WaitForOk();
            held.RulesPopupState = PopupPageTwo;
            held.pageTurned = true;
            DrawPlaced(RulesPageTwo);
        }
        return;
    }
    if (Program().ProgramRunning == 1) {
        DrawPlaced(PlayingNotice);
        return;
    }
    // A pick that PickUpCell refused, either under the pair rule or while a program ran at the
    // press, shows the refusal lines with their explanation below.
    if (held.heldValue == RefusedPick) {
        DrawPlaced(RefusalLines);
        DrawRefusalExplanation();
        return;
    }
    // A command still selected after the release is drawn by DrawInterface instead.
    if (CountdownRuns(frame) || held.heldFlag == 0)
        return;
    // This check comes before the held value, so holding anything over the rules cell opens page
    // one.
    if (At(row, col, RulesButton)) {
        held.RulesPopupState = PopupPageOne;
        DrawPlaced(RulesPageOne);
        return;
    }
    const int value = held.heldValue;
    if (value == HintButtonCell) {
        if (At(row, col, HintButton))
            DrawHintHelp();
    } else if (value == RegisterButtonCell) {
        // Over its own cell the button shows the program. Dragged anywhere else it deletes the
        // last command once, because the deletion clears heldValue.
        if (At(row, col, RegisterButton))
            DrawProgramView(board);
        else
            DeleteLastCommand(board);
    } else if (IsRobot(value) || IsOpponent(value)) {
        DrawPieceHelp(value);
    } else if (value == ListHeaderA) {
        // Over its own head the list opens; over any other cell the help of the command there is
        // shown.
        if (At(row, col, HeadA))
            DrawList(ListAPlates, ListATexts, plate);
        else
            DrawListAHelp(row, col, plate);
    } else if (value == ListHeaderB) {
        if (At(row, col, HeadB))
            DrawList(ListBPlates, ListBTexts, plate);
        else
            DrawListBHelp(row, col, plate);
    } else if (IsListItem(value)) {
        // A dragged command is drawn on the pointer's cell, and the registration button is shown
        // as the place to drop it.
        DrawPlateAt(row, col, plate);
        DrawGreen(LabelX(col), LabelY(row), CommandName(value - ListItemBase));
        DrawRegisterButton(plate);
    }
}

}  // namespace

void DrawInterface(RunnerFrame& frame, const ScreenResources& resources, int row, int col)
{
    Class4Interface& held = Interface();
    // While the button is held, DrawHeldOverlay draws what is shown, so this pass draws nothing.
    if (CountdownRuns(frame) || held.heldFlag != 0)
        return;
    const int plate = resources.graphBox13;
    // A selected command replaces the head and button labels for the whole pass.
    if (CommandSelected(held)) {
        DrawSelectedCommand(held.heldValue, plate);
        return;
    }
    const char* label = HeadLabel(frame.StageBoard[CellIndex(row, col)]);
    if (label == nullptr)
        return;
    // Each head or button cell draws its plate and label only while the pop-up is closed.
    if (held.RulesPopupState == PopupClosed) {
        DrawPlateAt(row, col, plate);
        DrawGreen(LabelX(col), LabelY(row), label);
        DrawRulesButton(plate);
    } else if (held.RulesPopupState == PopupPageTwo && !held.pageTurned) {
        // Page 2 has been on the screen since the last frame; its key closes the pop-up.
        WaitForOk();
        held.RulesPopupState = PopupClosed;
    }
}

void HandleHoveredCell(RunnerFrame& frame, const ScreenResources& resources, int row, int col)
{
    Class4Interface& held = Interface();
    std::uint8_t* board = frame.StageBoard;
    // A press picks up whatever the cell holds. A release drops the held piece here, but not while
    // a timed message counts down.
    if (frame.buttonDown && held.heldFlag == 0)
        PickUpCell(board, board[CellIndex(row, col)]);
    else if (!frame.buttonDown && held.heldFlag != 0 && frame.TimedMessage.frames == 0)
        DropPiece(board, row, col);
    DrawHeldOverlay(frame, resources, row, col);
}
