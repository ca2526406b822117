// What the real platform draws, read back from its back surface (and once from the
// screen): box and line ends, circles, pictures, text.
#include <cmath>
#include <set>

#include "tests/window/window_support.h"

namespace {

// Colours as 0xRRGGBB with no alpha byte, the form in which the back-surface reads are compared
// here.
constexpr int red = 0xFF0000;
constexpr int black = 0x000000;

using Drawing = WindowTest;

// The set of pixels of the back surface that are not black.
std::set<std::pair<int, int>> Lit()
{
    // Built from the whole back surface, so a test that expects an exact set also proves nothing
    // was drawn anywhere else.
    std::set<std::pair<int, int>> lit;
    const Picture back = BackSurface();
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x)
            if (back.At(x, y) != black)
                lit.insert({x, y});
    return lit;
}

// Pixels of the half-open rectangle [x1, x2) x [y1, y2); an outline keeps only the rows and
// columns x1, x2 - 1, y1 and y2 - 1. For (10, 20, 15, 24) that is 5 x 4 = 20 pixels filled, or 20
// minus the inner 3 x 2 = 14 as an outline. When x1 == x2 the set is empty.
std::set<std::pair<int, int>> BoxPixels(int x1, int y1, int x2, int y2, bool filled)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (filled || x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1)
                pixels.insert({x, y});
    return pixels;
}

TEST_F(Drawing, BoxStopsOnePixelBeforeItsEndCornerInEitherCornerOrder)
{
    struct Case {
        int x1, y1, x2, y2;
        bool filled;
    };
    // The cases swap the corners in every order, cover a one-pixel box (100, 100, 101, 101), a
    // zero-width box (50, 50, 50, 60) that must draw nothing, and boxes that run off the top left
    // and off the bottom right of the 640 x 720 surface.
    const Case cases[] = {
        {10, 20, 15, 24, true},   {15, 24, 10, 20, true},  {15, 20, 10, 24, true},  {10, 24, 15, 20, true},
        {10, 20, 15, 24, false},  {15, 24, 10, 20, false}, {100, 100, 101, 101, true}, {100, 100, 101, 101, false},
        {50, 50, 50, 60, true},   {-5, -5, 3, 2, false},   {630, 710, 650, 730, false},
    };
    for (const Case& c : cases) {
        ClearDrawScreen();
        DrawBox(c.x1, c.y1, c.x2, c.y2, GetColor(255, 0, 0), c.filled ? TRUE : FALSE);
        std::set<std::pair<int, int>> expected;
        // Corners are put in order with min and max, so every corner order expects the same
        // pixels; the result is then clipped to the surface. For (630, 710, 650, 730) the
        // outline's right and bottom edges fall off the surface and only its left and top edges
        // remain.
        for (auto [x, y] : BoxPixels(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                                     std::max(c.y1, c.y2), c.filled))
            if (x >= 0 && y >= 0 && x < 640 && y < 720)
                expected.insert({x, y});
        EXPECT_EQ(Lit(), expected) << "DrawBox(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ", "
                                   << c.filled << ")";
    }
    // The last case cleared the surface and drew near the bottom right, so (10, 20) is still black
    // here. The box is then drawn without clearing, and its end corner (15, 24) is excluded on
    // both axes.
    EXPECT_EQ(sdl_test::BackPixel(10, 20), black);
    DrawBox(10, 20, 15, 24, GetColor(255, 0, 0), TRUE);
    EXPECT_EQ(sdl_test::BackPixel(10, 20), red);
    EXPECT_EQ(sdl_test::BackPixel(14, 23), red);
    EXPECT_EQ(sdl_test::BackPixel(15, 23), black);
    EXPECT_EQ(sdl_test::BackPixel(14, 24), black);
}

TEST_F(Drawing, LineLeavesItsEndPointUndrawn)
{
    struct Case {
        int x1, y1, x2, y2;
        int length;  // pixels drawn
    };
    // The expected count is the longer of the two spans: 10, 10 to 40, 20 runs 30 columns and 10
    // rows, so 30 pixels. A line from a point to itself draws nothing.
    const Case cases[] = {
        {10, 10, 20, 10, 10}, {20, 10, 10, 10, 10}, {10, 10, 10, 30, 20}, {10, 30, 10, 10, 20},
        {10, 10, 20, 20, 10}, {20, 20, 10, 10, 10}, {10, 10, 40, 20, 30}, {10, 10, 10, 10, 0},
    };
    for (const Case& c : cases) {
        ClearDrawScreen();
        DrawLine(c.x1, c.y1, c.x2, c.y2, GetColor(255, 0, 0));
        const auto lit = Lit();
        EXPECT_EQ(static_cast<int>(lit.size()), c.length) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(lit.count({c.x2, c.y2}), 0u) << "end point drawn";
        // With nothing drawn there is no start pixel to look for.
        if (c.length > 0) {
            EXPECT_EQ(lit.count({c.x1, c.y1}), 1u) << "start point missing";
        }
    }
}

TEST_F(Drawing, CircleFilledAndOutlined)
{
    ClearDrawScreen();
    // Radius 10 at (100, 100) reaches 90 and 110 on both axes but not 89 or 111; (92, 92) lies
    // about 11.3 from the centre, so it stays dark.
    DrawCircle(100, 100, 10, GetColor(255, 0, 0), TRUE);
    const auto disc = Lit();
    EXPECT_EQ(disc.count({100, 100}), 1u);
    for (auto [x, y] : {std::pair{90, 100}, {110, 100}, {100, 90}, {100, 110}})
        EXPECT_EQ(disc.count({x, y}), 1u) << x << "," << y;
    for (auto [x, y] : {std::pair{89, 100}, {111, 100}, {100, 89}, {100, 111}, {92, 92}})
        EXPECT_EQ(disc.count({x, y}), 0u) << x << "," << y;
    // Symmetric about its centre.
    for (auto [x, y] : disc)
        EXPECT_EQ(disc.count({200 - x, 200 - y}), 1u);

    ClearDrawScreen();
    // The outline must be a subset of the disc drawn just before it. A circumference of 2 x pi x
    // 10 is about 63 pixels, hence the bounds of 50 and 80.
    DrawCircle(100, 100, 10, GetColor(255, 0, 0), FALSE);
    const auto ring = Lit();
    EXPECT_EQ(ring.count({100, 100}), 0u);
    EXPECT_EQ(ring.count({110, 100}), 1u);
    EXPECT_EQ(ring.count({100, 90}), 1u);
    for (auto pixel : ring)
        EXPECT_EQ(disc.count(pixel), 1u) << "outline outside the disc";
    // One pixel wide: about the circumference, far fewer than the disc.
    EXPECT_GT(ring.size(), 50u);
    EXPECT_LT(ring.size(), 80u);
}

class Pictures : public WindowTest {
protected:
    // A 40 x 40 picture: quarters red, green, blue, white, with a transparent black
    // corner pixel in the red quarter and a half-transparent band, to see alpha ignored.
    int LoadQuarters()
    {
        // Pixels are 0xAARRGGBB: left half red above row 20 and blue below it, right half green
        // above and white below. Row 5 keeps its colour with alpha 0x80.
        std::vector<std::uint32_t> pixels(40 * 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                std::uint32_t colour = x < 20 ? (y < 20 ? 0xFFFF0000 : 0xFF0000FF) : (y < 20 ? 0xFF00FF00 : 0xFFFFFFFF);
                if (y == 5)
                    colour = (colour & 0xFFFFFF) | 0x80000000;
                pixels[static_cast<std::size_t>(y) * 40 + x] = colour;
            }
        // The one fully transparent pixel, at the picture's top-left corner.
        pixels[0] = 0x00FFFF00;  // fully transparent yellow
        WritePng(folder / "quarters.png", 40, 40, pixels);
        const int handle = LoadGraph((folder / "quarters.png").c_str());
        EXPECT_GE(handle, 1);
        return handle;
    }
};

TEST_F(Pictures, LandsCentredAndOpaque)
{
    const int handle = LoadQuarters();
    ClearDrawScreen();
    // A dark blue background (0x000040) shows where the picture ends; black would not tell an
    // unpainted pixel from a drawn black one.
    DrawBox(0, 0, 640, 720, GetColor(0, 0, 64), TRUE);
    DrawRotaGraph(100, 200, 1.0, 0.0, handle, FALSE);
    // Covers [80, 120) x [180, 220): centred on (100, 200).
    EXPECT_EQ(sdl_test::BackPixel(80, 180), 0xFFFF00) << "alpha ignored: the transparent pixel shows its colour";
    EXPECT_EQ(sdl_test::BackPixel(81, 181), 0xFF0000);
    EXPECT_EQ(sdl_test::BackPixel(81, 185), 0xFF0000) << "half-transparent row drawn opaque";
    EXPECT_EQ(sdl_test::BackPixel(119, 181), 0x00FF00);
    EXPECT_EQ(sdl_test::BackPixel(81, 219), 0x0000FF);
    EXPECT_EQ(sdl_test::BackPixel(119, 219), 0xFFFFFF);
    EXPECT_EQ(sdl_test::BackPixel(99, 199), 0xFF0000);
    // The centre (100, 200) is picture pixel (20, 20), the first white one; (99, 199) is (19, 19),
    // still red.
    EXPECT_EQ(sdl_test::BackPixel(100, 200), 0xFFFFFF);
    for (auto [x, y] : {std::pair{79, 200}, {120, 200}, {100, 179}, {100, 220}})
        EXPECT_EQ(sdl_test::BackPixel(x, y), 0x000040) << x << "," << y;
}

TEST_F(Pictures, WithTransparencyTheAlphaBlends)
{
    const int handle = LoadQuarters();
    ClearDrawScreen();
    DrawRotaGraph(100, 200, 1.0, 0.0, handle, TRUE);
    // With blending on, the transparent corner leaves the black background as it was.
    EXPECT_EQ(sdl_test::BackPixel(80, 180), black);
    const int half = sdl_test::BackPixel(81, 185);
    // Red at alpha 0x80 over black gives about 255 x 128 / 255 = 128, with a tolerance of 2 for
    // rounding.
    EXPECT_NEAR((half >> 16) & 0xFF, 128, 2);
}

TEST_F(Pictures, ScaledAndTurnedClockwise)
{
    const int handle = LoadQuarters();
    ClearDrawScreen();
    // At scale 2 the 40 x 40 picture covers [160, 240) x [160, 240) around (200, 200); columns 159
    // and 240 stay dark.
    DrawRotaGraph(200, 200, 2.0, 0.0, handle, FALSE);
    EXPECT_EQ(sdl_test::BackPixel(161, 170), 0xFF0000);
    EXPECT_EQ(sdl_test::BackPixel(239, 239), 0xFFFFFF);
    EXPECT_EQ(sdl_test::BackPixel(159, 200), black);
    EXPECT_EQ(sdl_test::BackPixel(240, 200), black);

    // A quarter turn clockwise takes the red upper left to the upper right.
    ClearDrawScreen();
    // Screen y grows downward, so a positive angle turns clockwise: red goes top-left to
    // top-right, green to bottom-right, white to bottom-left, blue to top-left.
    DrawRotaGraph(200, 200, 1.0, M_PI / 2, handle, FALSE);
    EXPECT_EQ(sdl_test::BackPixel(210, 190), 0xFF0000);
    EXPECT_EQ(sdl_test::BackPixel(210, 210), 0x00FF00);
    EXPECT_EQ(sdl_test::BackPixel(190, 210), 0xFFFFFF);
    EXPECT_EQ(sdl_test::BackPixel(190, 190), 0x0000FF);
}

TEST_F(Pictures, EveryGamePictureLoadsAt40By40)
{
    // The run folder holds the 14 pictures zorvGraph_Box_1.png to zorvGraph_Box_14.png.
    for (int n = 1; n <= 14; ++n) {
        const std::string file = std::string(RUN_DIR) + "/zorvGraph_Box_" + std::to_string(n) + ".png";
        const int handle = LoadGraph(file.c_str());
        ASSERT_GE(handle, 1) << file;
        ClearDrawScreen();
        DrawRotaGraph(100, 100, 1.0, 0.0, handle, FALSE);
        int drawn = 0;
        // A 60 x 60 area around the centre is scanned, so ink outside the 40 x 40 square [80, 120)
        // would be caught.
        for (int y = 70; y < 130; ++y)
            for (int x = 70; x < 130; ++x)
                if (sdl_test::BackPixel(x, y) != black) {
                    ++drawn;
                    EXPECT_TRUE(x >= 80 && x < 120 && y >= 80 && y < 120) << file;
                }
        // At least 90 % of the 1600 pixels must be non-black, which leaves room for dark pixels
        // within a picture.
        EXPECT_GT(drawn, 40 * 40 * 9 / 10) << file;
    }
}

// The ink of the back surface within a band of rows: its leftmost and rightmost column.
std::pair<int, int> InkColumns(int top, int bottom)
{
    // With no ink it returns (640, -1); the tests use a right column of -1 to mean the band is
    // empty.
    int left = 640, right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < 640; ++x)
            if (sdl_test::BackPixel(x, y) != black) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_F(Drawing, JapaneseLineOf24ColumnsIs192PixelsWideAtSize16)
{
    // Twelve full-width characters, then the same width in half- and full-width mixed.
    const char* fullWidth = "かべをこえておたからさがせ";  // 13 characters: 26 columns
    const char* line = "おたからをさがせ！ＡＢＣ";        // 12 full-width: 24 columns
    const char* mixed = "だい1ステージ　かべLv.10";         // 9 full-width + 6 half-width: 24 columns
    // Full-width characters are 16 pixels and half-width 8 at this size: 13 x 16 = 208, and 9 x 16
    // + 6 x 8 = 192 for the mixed line.
    EXPECT_EQ(sdl_test::TextWidth(fullWidth), 208);
    EXPECT_EQ(sdl_test::TextWidth(line), 192);
    EXPECT_EQ(sdl_test::TextWidth(mixed), 192);
    EXPECT_EQ(sdl_test::TextWidth("A"), 8);
    EXPECT_EQ(sdl_test::TextWidth("あ"), 16);

    for (const char* text : {line, mixed}) {
        ClearDrawScreen();
        DrawFormatString(100, 300, GetColor(255, 255, 255), "%s", text);
        const auto [left, right] = InkColumns(300, 316);
        // Ink may start a few pixels in from the pen position and must end within the last 8
        // pixels of the 192, the width of the half-width final character of the mixed line.
        EXPECT_GE(left, 100) << text;
        EXPECT_LE(left, 104) << text;
        EXPECT_LT(right, 100 + 192) << text;
        EXPECT_GE(right, 100 + 192 - 8) << text;
        // Nothing above the top or far below one line.
        EXPECT_EQ(InkColumns(0, 300).second, -1);
        EXPECT_EQ(InkColumns(320, 720).second, -1);
    }

    // Glyphs are drawn: every full-width column has ink, and different characters
    // have different ink.
    ClearDrawScreen();
    DrawFormatString(0, 0, GetColor(255, 255, 255), "%s", line);
    std::set<std::vector<int>> shapes;
    // All 12 characters of the line differ, so 12 distinct 16 x 16 bitmaps show that real glyphs
    // are drawn and not one box repeated.
    for (int column = 0; column < 12; ++column) {
        std::vector<int> shape;
        int ink = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = column * 16; x < column * 16 + 16; ++x) {
                const bool on = sdl_test::BackPixel(x, y) != black;
                shape.push_back(on);
                ink += on;
            }
        EXPECT_GT(ink, 8) << "column " << column;
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 12u);
}

TEST_F(Drawing, TextIsNotAntiAliasedAndTakesItsColour)
{
    ClearDrawScreen();
    DrawFormatString(10, 10, GetColor(255, 242, 0), "%s", "おめでとう");
    std::set<int> colours;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            colours.insert(sdl_test::BackPixel(x, y));
    // Any blended edge pixel would add a third colour besides black and exactly 0xFFF200.
    EXPECT_EQ(colours, (std::set<int>{black, 0xFFF200}));
}

TEST_F(Drawing, FontSizesScaleTheColumns)
{
    struct Case {
        int size;
        int fullWidth;
    };
    for (const Case& c : {Case{16, 16}, Case{26, 26}, Case{80, 80}}) {
        // At each size one full-width character is as wide as the size, and two half-width
        // characters are as wide as one full-width.
        SetFontSize(c.size);
        EXPECT_EQ(sdl_test::TextWidth("あ"), c.fullWidth);
        EXPECT_EQ(sdl_test::TextWidth("aa"), c.fullWidth);
        ClearDrawScreen();
        DrawFormatString(0, 0, GetColor(255, 255, 255), "%s", "田");
        const auto [left, right] = InkColumns(0, 720);
        // The ink of 田 must span over two thirds of the size and end inside its own cell.
        EXPECT_GT(right - left, c.size * 2 / 3) << "size " << c.size;
        EXPECT_LT(right, c.size) << "size " << c.size;
    }
}

TEST_F(Drawing, FormatStringFormats)
{
    ClearDrawScreen();
    // %05X of 0xBEEF gives 0BEEF, so both calls must draw the same first 20 rows, taken as 640 x
    // 20 pixels from the start of the back surface.
    DrawFormatString(0, 0, GetColor(255, 255, 255), "Lv.%d %05X", 4, 0xBEEF);
    const std::vector<std::uint32_t> formatted(sdl_test::BackPixels(), sdl_test::BackPixels() + 640 * 20);
    ClearDrawScreen();
    DrawFormatString(0, 0, GetColor(255, 255, 255), "%s", "Lv.4 0BEEF");
    const std::vector<std::uint32_t> plain(sdl_test::BackPixels(), sdl_test::BackPixels() + 640 * 20);
    EXPECT_EQ(formatted, plain);
}

TEST_F(Drawing, FlipShowsTheBackSurfaceInTheWindow)
{
    ClearDrawScreen();
    DrawBox(0, 0, 320, 360, GetColor(255, 0, 0), TRUE);
    DrawBox(320, 360, 640, 720, GetColor(0, 0, 255), TRUE);
    DrawFormatString(400, 100, GetColor(255, 255, 255), "%s", "まど");
    ScreenFlip();
    Picture shot;
    // The window may show the flipped frame only after a delay, so the screenshot is retaken until
    // it is 640 x 720 and its red quarter appears; only then is it compared with the back surface
    // pixel for pixel.
    ASSERT_TRUE(PollUntil([&] {
        shot = Screenshot(window);
        return shot.width == 640 && shot.height == 720 && shot.At(10, 10) == 0xFF0000;
    })) << "screenshot " << shot.width << "x" << shot.height;
    const Picture back = BackSurface();
    EXPECT_EQ(shot.pixels, back.pixels);
}

}  // namespace
