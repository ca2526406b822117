// Draws the game's 14 pictures, 40 x 40 and opaque, into the folder given, with libpng.
// Each is painted at four times the size from a few shapes and averaged down, so edges
// come out smooth at 40 pixels while the shapes stay bold enough to tell at a glance.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Width and height of every picture in pixels; all shape and paint coordinates below are in these
// units, from 0 to 40.
constexpr int size = 40;
constexpr int fine = 4;  // paint samples per picture pixel, each way
// Used only to turn ray numbers into angles in Sparks.
constexpr double pi = 3.14159265358979323846;

// A colour with each channel from 0 to 1; Mix can push a channel outside that range only if given
// t outside 0 to 1, and Pixels clamps before turning channels into bytes.
struct Colour {
    double r, g, b;
};

// Splits a 0xRRGGBB value into channels by shifting and masking, so 0xFF8000 gives r 1, g 128/255
// ≈ 0.502, b 0; bits above the lowest 24 are ignored.
Colour Hex(unsigned value)
{
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

// Straight-line blend per channel: t 0 gives a, t 1 gives b, and t 0.25 from 0 to 1 gives 0.25.
Colour Mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A shape: whether a point (in picture pixels, 0 to 40) lies inside it.
using Shape = std::function<bool(double, double)>;
// A paint: the colour at a point.
using Paint = std::function<Colour(double, double)>;

// Holds a 160 x 160 grid of colour samples, four per pixel each way, filled by painters in order
// and read once by Pixels.
class Canvas {
public:
    // Starts every sample at black, though each painter begins with a fill over everything.
    Canvas() : samples(static_cast<std::size_t>(size * fine) * size * fine, Colour{0, 0, 0}) {}

    // Overwrites, with no blending, every sample whose centre lies in the shape, so later fills
    // cover earlier ones and the order of calls is the depth order of the picture.
    void Fill(const Shape& shape, const Paint& paint)
    {
        for (int j = 0; j < size * fine; ++j)
            for (int i = 0; i < size * fine; ++i) {
                // Sample centres sit at quarter-pixel steps offset by half a step: sample 0 is at
                // 0.125 and sample 159 at 39.875, so no sample lies on a pixel edge.
                const double x = (i + 0.5) / fine, y = (j + 0.5) / fine;
                // The paint is asked only for points inside the shape.
                if (shape(x, y))
                    samples[static_cast<std::size_t>(j) * size * fine + i] = paint(x, y);
            }
    }
    // A solid fill is a paint that ignores the point.
    void Fill(const Shape& shape, Colour colour)
    {
        Fill(shape, [colour](double, double) { return colour; });
    }

    // The 40 x 40 picture, each pixel the average of its samples, as RGB bytes.
    std::vector<unsigned char> Pixels() const
    {
        // Grows to 40 x 40 x 3 = 4800 bytes, rows top to bottom, each pixel as r, g, b, the layout
        // WritePng hands to libpng with no row padding.
        std::vector<unsigned char> bytes;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                Colour sum{0, 0, 0};
                // Sums the 4 x 4 block of samples that makes this pixel.
                for (int j = 0; j < fine; ++j)
                    for (int i = 0; i < fine; ++i) {
                        const Colour& c = samples[static_cast<std::size_t>(y * fine + j) * size * fine + x * fine + i];
                        sum.r += c.r;
                        sum.g += c.g;
                        sum.b += c.b;
                    }
                // Each channel is averaged over 16 samples and rounded to the nearest byte: if 4
                // of 16 samples are 1 and the rest 0, the average 0.25 becomes 0.25 × 255 + 0.5 =
                // 64.25, stored as 64.
                for (double channel : {sum.r, sum.g, sum.b})
                    bytes.push_back(static_cast<unsigned char>(std::clamp(channel / (fine * fine), 0.0, 1.0) * 255 + 0.5));
            }
        return bytes;
    }

private:
    // Row-major, 160 samples per row; sample (i, j) is at j × 160 + i.
    std::vector<Colour> samples;
};

// Shapes.
Shape Everything()
{
    // Holds every point; used to lay down a background.
    return [](double, double) { return true; };
}
Shape Rect(double x0, double y0, double x1, double y1)
{
    // Half-open on each axis, so two rects that share an edge never both hold a point on it.
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}
Shape RoundRect(double x0, double y0, double x1, double y1, double r)
{
    // r must be at most half the width and the height, since std::clamp needs its low bound not
    // above its high bound.
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        // The nearest point of the rect shrunk by r on each side; the point is inside when within
        // r of it. For RoundRect(0, 0, 10, 10, 2) and point (0.2, 0.2) the nearest point is (2,
        // 2), the squared distance is 6.48 > 4, so the corner is cut away.
        const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}
Shape Ellipse(double cx, double cy, double rx, double ry)
{
    // rx and ry must be nonzero; the boundary is included.
    return [=](double x, double y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; };
}
Shape Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }
Shape Ring(double cx, double cy, double outer, double inner)
{
    // Both radii are compared squared and inclusive, so an inner radius of 0 gives a filled disc.
    return [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}
// A thick line with round ends.
Shape Stroke(double x0, double y0, double x1, double y1, double half)
{
    // Inside when within half of the nearest point on the segment from (x0, y0) to (x1, y1), which
    // rounds both ends.
    return [=](double x, double y) {
        const double dx = x1 - x0, dy = y1 - y0;
        const double length = dx * dx + dy * dy;
        // t is where the point projects along the segment, 0 at the start and 1 at the end; a
        // segment of zero length uses t 0, giving a circle.
        double t = length > 0 ? ((x - x0) * dx + (y - y0) * dy) / length : 0;
        // Clamping makes the ends round: for Stroke(0, 0, 10, 0, 1), point (12, 0.5) has t 1.2,
        // clamped to 1, squared distance 4.25 > 1, outside; point (10.5, 0.5) has squared distance
        // 0.5, inside.
        t = std::clamp(t, 0.0, 1.0);
        const double px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= half * half;
    };
}
// A thick line through several points.
Shape Polyline(std::vector<std::pair<double, double>> points, double half)
{
    // One round-ended stroke per pair of neighbouring points, so joints come out rounded; fewer
    // than two points give a shape that holds nothing.
    std::vector<Shape> parts;
    for (std::size_t i = 1; i < points.size(); ++i)
        parts.push_back(Stroke(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, half));
    // The parts are held by copy inside the returned shape.
    return [parts](double x, double y) {
        for (const Shape& part : parts)
            if (part(x, y))
                return true;
        return false;
    };
}
Shape Polygon(std::vector<std::pair<double, double>> points)
{
    // Even-odd test: a ray from the point towards +x flips the state at each edge it crosses, so
    // points inside an odd number of edges count as inside.
    return [points](double x, double y) {
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // The first test passes only when the edge spans the point's height, so yj − yi is
            // never zero in the division; the second asks whether the edge crosses that height to
            // the right of the point.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside;
    };
}
Shape Both(Shape a, Shape b)
{
    // Intersection: used to clip a shape to a rect, such as the lower half of a ring for a smile.
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}
Shape Without(Shape a, Shape b)
{
    // Points of a that are not in b, such as a rounded frame with its inside removed.
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}
// A four-pointed twinkle.
Shape Twinkle(double cx, double cy, double r)
{
    // Eight corners going clockwise: four tips at distance r and four waist points at a quarter of
    // r on the diagonals.
    return Polygon({{cx, cy - r}, {cx + r * 0.25, cy - r * 0.25}, {cx + r, cy}, {cx + r * 0.25, cy + r * 0.25},
                    {cx, cy + r}, {cx - r * 0.25, cy + r * 0.25}, {cx - r, cy}, {cx - r * 0.25, cy - r * 0.25}});
}

// Paints.
Paint Vertical(Colour top, Colour bottom, double y0 = 0, double y1 = size)
{
    // y1 must differ from y0; outside that band the end colours hold. With y0 24 and y1 35, y 29.5
    // gives t 0.5.
    return [=](double, double y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0)); };
}
Paint Radial(Colour inner, Colour outer, double cx, double cy, double r)
{
    return [=](double x, double y) {
        // Distance from the centre over r, clamped so everything past r takes the outer colour.
        return Mix(inner, outer, std::clamp(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r, 0.0, 1.0));
    };
}

// A raised tile filling the picture: dark corners, an edge, a bevelled face.
void Tile(Canvas& canvas, Colour face, Colour edge, Colour light, Colour shade)
{
    // Ground for the corners the rounded rects leave uncovered.
    canvas.Fill(Everything(), Hex(0x1a1a1e));
    canvas.Fill(RoundRect(0.5, 0.5, 39.5, 39.5, 4.5), edge);
    // The light layer shows only as a strip on the top and left, because the shade layer starts
    // further in on those sides.
    canvas.Fill(RoundRect(1.8, 1.8, 38.2, 38.2, 3.4), light);
    // Reaches the same right and bottom edge as the light layer but is covered by the face except
    // for a strip on the right and bottom.
    canvas.Fill(RoundRect(3.2, 3.2, 38.2, 38.2, 3.4), shade);
    // Inset 3.2 from top and left but 3.2 from right and bottom as well, leaving the light strip
    // 1.4 wide above and left and the shade strip 1.4 wide below and right.
    canvas.Fill(RoundRect(3.2, 3.2, 36.8, 36.8, 2.4), face);
}

// 1: a burst of sparks.
void Sparks(Canvas& c)
{
    c.Fill(Everything(), Radial(Hex(0x3a2f5c), Hex(0x141a33), 20, 20, 28));
    // Twelve rays 30° apart, starting 15° off the axis; even rays are long, odd rays short.
    for (int i = 0; i < 12; ++i) {
        const double a = i * pi / 6 + pi / 12;
        const bool longRay = i % 2 == 0;
        const double r0 = 5, r1 = longRay ? 17 : 12.5;
        const Colour colour = longRay ? Hex(0xffd23f) : Hex(0xff7b3a);
        c.Fill(Stroke(20 + r0 * std::cos(a), 20 + r0 * std::sin(a), 20 + r1 * std::cos(a), 20 + r1 * std::sin(a),
                      longRay ? 1.5 : 1.2),
               colour);
        // Each ray ends with a dot just past its tip: 17 then 18.5 for long rays, 12.5 then 15 for
        // short ones.
        const double rd = longRay ? 18.5 : 15;
        c.Fill(Circle(20 + rd * std::cos(a), 20 + rd * std::sin(a), longRay ? 1.2 : 0.9), Hex(0xfff3b0));
    }
    c.Fill(Twinkle(20, 20, 8), Hex(0xffe680));
    c.Fill(Circle(20, 20, 3.4), Hex(0xfffbe6));
    c.Fill(Twinkle(7, 7, 2.6), Hex(0xffffff));
    c.Fill(Twinkle(33.5, 31.5, 2.2), Hex(0xffffff));
}

// 2: a friendly block robot.
void Robot(Canvas& c)
{
    // Parts are drawn from back to front: antenna, arms, body, then head over the top of the body.
    c.Fill(Everything(), Vertical(Hex(0xcdebf2), Hex(0x9fd0de)));
    const Colour outline = Hex(0x2c3a4a), metal = Hex(0x9fb4c8), dark = Hex(0x7389a0);
    // Antenna.
    c.Fill(Stroke(20, 4, 20, 8, 0.9), outline);
    c.Fill(Circle(20, 3.8, 2.4), outline);
    c.Fill(Circle(20, 3.8, 1.6), Hex(0xff5a4e));
    // Arms.
    c.Fill(RoundRect(4.5, 25, 10, 34, 1.8), outline);
    c.Fill(RoundRect(5.5, 26, 9.5, 33, 1.2), dark);
    c.Fill(RoundRect(30, 25, 35.5, 34, 1.8), outline);
    c.Fill(RoundRect(30.5, 26, 34.5, 33, 1.2), dark);
    // Body.
    c.Fill(RoundRect(9, 23, 31, 38.5, 2.5), outline);
    c.Fill(RoundRect(10.3, 24.3, 29.7, 37.2, 1.6), dark);
    c.Fill(RoundRect(14, 27, 26, 34, 1.2), Hex(0x3d4f63));
    c.Fill(Circle(17, 30.5, 1.5), Hex(0xffd447));
    c.Fill(Circle(23, 30.5, 1.5), Hex(0x62e07a));
    // Head.
    c.Fill(RoundRect(8, 7.5, 32, 24, 3.2), outline);
    c.Fill(RoundRect(9.4, 8.9, 30.6, 22.6, 2.3), metal);
    c.Fill(RoundRect(9.4, 8.9, 30.6, 11, 1.5), Hex(0xc3d3e2));
    // Eyes, cheeks, smile.
    c.Fill(Circle(15, 15, 3.2), Hex(0xffffff));
    c.Fill(Circle(25, 15, 3.2), Hex(0xffffff));
    c.Fill(Circle(15.6, 15.4, 1.7), outline);
    c.Fill(Circle(25.6, 15.4, 1.7), outline);
    c.Fill(Ellipse(11.8, 19.6, 1.6, 1.0), Hex(0xf29a9a));
    c.Fill(Ellipse(28.2, 19.6, 1.6, 1.0), Hex(0xf29a9a));
    // The ring is centred at y 16.5 and clipped to y ≥ 18.6, leaving only its lower arc as the
    // smile.
    c.Fill(Both(Ring(20, 16.5, 4.6, 3.3), Rect(0, 18.6, 40, 40)), outline);
}

// 3: a plain light face, a blank card. Light, but not so light that the white, yellow
// and green letters the game writes on cards are lost on it.
void Card(Canvas& c)
{
    Tile(c, Hex(0xa9b2c2), Hex(0x3d4656), Hex(0xf7f9fb), Hex(0x5d6676));
}

// 4: a plain tile seen from its back.
void TileBack(Canvas& c)
{
    Tile(c, Hex(0x2f5597), Hex(0x15264a), Hex(0x5a7fc0), Hex(0x1d3a6e));
    const Colour lattice = Hex(0x4169ad);
    // k runs from −40 to 80 in steps of 8, giving 16 lines each way, wide enough that both line
    // families cross the whole clip square from 5 to 35.
    for (int k = -40; k <= 80; k += 8) {
        // The line x − y = k, clipped to the face inside the frame.
        c.Fill(Both(Stroke(k, 0, k + 40, 40, 0.55), Rect(5, 5, 35, 35)), lattice);
        // The line x + y = k + 40, the other diagonal.
        c.Fill(Both(Stroke(k, 40, k + 40, 0, 0.55), Rect(5, 5, 35, 35)), lattice);
    }
    // A thin frame made by removing a smaller rounded rect from a larger one.
    c.Fill(Without(RoundRect(5, 5, 35, 35, 1.5), RoundRect(6.2, 6.2, 33.8, 33.8, 1)), Hex(0x9db4dc));
    // Three nested diamonds, each drawn over the last, so each outer one shows as a band around
    // the next.
    c.Fill(Polygon({{20, 13}, {27, 20}, {20, 27}, {13, 20}}), Hex(0x1d3a6e));
    c.Fill(Polygon({{20, 14.8}, {25.2, 20}, {20, 25.2}, {14.8, 20}}), Hex(0xe8c25a));
    c.Fill(Polygon({{20, 17.4}, {22.6, 20}, {20, 22.6}, {17.4, 20}}), Hex(0xfff0b8));
}

// 5: a tile in four coloured quarters. The game covers the quarter of each colour a tile
// lacks with a white box, so each colour lies wholly inside the box that covers it: the
// picture is drawn one pixel right of the cell, and the boxes fall on x 3-16 and 19-32,
// y 7-20 and 23-36. Everything else is dark ground and frame.
void FourColours(Canvas& c)
{
    c.Fill(Everything(), Hex(0x1a1a1e));
    c.Fill(RoundRect(0.8, 4.8, 35.2, 39.2, 3.6), Hex(0x3a3a42));
    c.Fill(RoundRect(1.8, 5.8, 34.2, 38.2, 2.8), Hex(0x222226));
    struct Quarter {
        double x0, y0;
        unsigned light, face;
    };
    const Quarter quarters[] = {
        {3, 7, 0x7fdc86, 0x34a853},    // green, upper left
        {19, 7, 0xff8a80, 0xe53935},   // red, upper right
        {3, 23, 0xfff09a, 0xf6c90e},   // yellow, lower left
        {19, 23, 0x82b1ff, 0x2f6bdc},  // blue, lower right
    };
    // Each quarter is a 14-wide rounded square: the light colour first, then the face clipped to
    // start 1.2 further right and down, so the light colour shows only along the top and left.
    for (const Quarter& q : quarters) {
        const Shape area = RoundRect(q.x0, q.y0, q.x0 + 14, q.y0 + 14, 2.2);
        c.Fill(area, Hex(q.light));
        c.Fill(Both(area, Rect(q.x0 + 1.2, q.y0 + 1.2, 40, 40)), Hex(q.face));
    }
}

// 6: a hot spring, the ♨ mark over warm water.
void HotSpring(Canvas& c)
{
    c.Fill(Everything(), Vertical(Hex(0xfbf3e4), Hex(0xf1e2c8)));
    const Colour red = Hex(0xd6332b);
    // The tub is built in layers: red rim, water, then a background-coloured ellipse that cuts the
    // top into an opening, then a lighter water surface inside it.
    c.Fill(Ellipse(20, 29.5, 14.5, 7.5), red);
    c.Fill(Ellipse(20, 29.5, 11.8, 5.2), Vertical(Hex(0x7cc8f0), Hex(0x2f8fd0), 24, 35));
    c.Fill(Ellipse(20, 26.5, 14.5, 3.2), Vertical(Hex(0xfbf3e4), Hex(0xf4e8d2)));
    c.Fill(Ellipse(20, 27.2, 11.8, 1.7), Hex(0x9ed8f5));
    for (double x : {12.5, 20.0, 27.5}) {
        std::vector<std::pair<double, double>> wave;
        // 39 points from y 24 up to y 5, swaying 2.1 either side along a sine; the three columns
        // use the same phase, so the waves run parallel.
        for (double y = 24; y >= 5; y -= 0.5)
            wave.push_back({x + 2.1 * std::sin((24 - y) * 0.42), y});
        c.Fill(Polyline(wave, 1.45), red);
    }
}

// 7: a cross ×.
void Cross(Canvas& c)
{
    c.Fill(Everything(), Vertical(Hex(0xf6f1e7), Hex(0xe8dfcd)));
    // Both dark strokes are drawn before either light one, so the second outline never cuts across
    // the first light bar; 3.8 against 2.7 leaves an outline 1.1 wide.
    c.Fill(Stroke(9.5, 9.5, 30.5, 30.5, 3.8), Hex(0x173f91));
    c.Fill(Stroke(30.5, 9.5, 9.5, 30.5, 3.8), Hex(0x173f91));
    c.Fill(Stroke(9.5, 9.5, 30.5, 30.5, 2.7), Hex(0x2f6bdc));
    c.Fill(Stroke(30.5, 9.5, 9.5, 30.5, 2.7), Hex(0x2f6bdc));
}

// 8: a treasure chest.
void Chest(Canvas& c)
{
    c.Fill(Everything(), Radial(Hex(0x4a3a6b), Hex(0x211a36), 20, 22, 26));
    const Colour outline = Hex(0x3b1f0c), wood = Hex(0xa8612b), lidWood = Hex(0xc27634), gold = Hex(0xf2c14e),
                 goldDark = Hex(0xb8862a);
    // Lid: a rounded top.
    c.Fill(Both(Ellipse(20, 18, 16, 11), Rect(0, 0, 40, 19)), outline);
    c.Fill(Both(Ellipse(20, 18, 14.7, 9.7), Rect(0, 0, 40, 18)), lidWood);
    // Box.
    c.Fill(RoundRect(4, 18, 36, 35.5, 1.5), outline);
    c.Fill(Rect(5.3, 19.3, 34.7, 34.2), wood);
    c.Fill(Rect(5.3, 26.2, 34.7, 27), Hex(0x8a4d20));
    // Gold bands and trim.
    for (double x : {9.0, 28.0}) {
        // Bands on the lid are clipped by the lid's inner ellipse so they follow its curve.
        c.Fill(Both(Ellipse(20, 18, 14.7, 9.7), Rect(x, 0, x + 3, 18)), gold);
        c.Fill(Rect(x, 19.3, x + 3, 34.2), gold);
        c.Fill(Rect(x + 2.2, 19.3, x + 3, 34.2), goldDark);
    }
    c.Fill(Rect(5.3, 17.2, 34.7, 19.6), gold);
    // Lock plate with its keyhole.
    c.Fill(RoundRect(16.5, 15.5, 23.5, 25, 1.2), outline);
    c.Fill(RoundRect(17.3, 16.3, 22.7, 24.2, 0.8), gold);
    c.Fill(Circle(20, 19.2, 1.3), outline);
    // The keyhole slot is a trapezoid widening downwards from the round hole.
    c.Fill(Polygon({{19.4, 19.5}, {20.6, 19.5}, {21.1, 22.6}, {18.9, 22.6}}), outline);
    c.Fill(Twinkle(33.5, 6.5, 3.2), Hex(0xfff6c8));
    c.Fill(Twinkle(6, 11, 2), Hex(0xfff6c8));
}

// 9: a stone wall.
void StoneWall(Canvas& c)
{
    c.Fill(Everything(), Hex(0x4d4a45));
    const unsigned stones[] = {0x9d9b93, 0x8c8a82, 0xa9a69c, 0x939189, 0xb1aea4, 0x878580};
    int n = 0;
    // Four rows 10 high; each stone spans y0 to y1 inside its row, leaving dark mortar between
    // rows.
    for (int row = 0; row < 4; ++row) {
        const double y0 = row * 10 + 0.8, y1 = row * 10 + 9.4;
        // Odd rows start 9 to the left, half a stone, so joints alternate: row 0 places stones at
        // 0, 18, 36 and row 1 at −9, 9, 27.
        const double offset = row % 2 == 0 ? 0 : -9;
        for (double x = offset; x < 40; x += 18) {
            // 12 stones in all, cycling through the 6 colours in the order drawn.
            const Colour stone = Hex(stones[n++ % 6]);
            const Shape block = RoundRect(x + 0.8, y0, x + 17.4, y1, 1.6);
            // The whole block darkened by 28%, each channel times 0.72; the next two fills leave
            // this showing only on the right and bottom.
            c.Fill(block, Mix(stone, Hex(0x000000), 0.28));
            // A lighter layer stopping 1 short of the right and 1.2 short of the bottom, then the
            // plain stone starting 1.8 in and 1 down, so the light shows only on the top and left.
            c.Fill(Both(block, Rect(x, y0, x + 16.4, y1 - 1.2)), Mix(stone, Hex(0xffffff), 0.25));
            c.Fill(Both(block, Rect(x + 1.8, y0 + 1, x + 16.4, y1 - 1.2)), stone);
        }
    }
}

// 10: a circle 〇.
void CircleMark(Canvas& c)
{
    c.Fill(Everything(), Vertical(Hex(0xf6f1e7), Hex(0xe8dfcd)));
    // The dark ring is 1.1 wider than the bright ring on both sides, leaving an outline inside and
    // out.
    c.Fill(Ring(20, 20, 15.2, 8.6), Hex(0x9e1c1c));
    c.Fill(Ring(20, 20, 14.1, 9.7), Hex(0xe53935));
}

// 11: a figure bathing, towel on the head, eyes closed in bliss.
void Bather(Canvas& c)
{
    c.Fill(Everything(), Vertical(Hex(0xe6eef5), Hex(0xc9d9e6)));
    const Colour outline = Hex(0x4a2e1e), skin = Hex(0xf3c8a0);
    // Steam.
    c.Fill(Polyline({{5, 16}, {6.5, 13}, {5, 10}, {6.5, 7}}, 0.9), Hex(0xffffff));
    c.Fill(Polyline({{34, 15}, {35.5, 12}, {34, 9}, {35.5, 6}}, 0.9), Hex(0xffffff));
    // Shoulders and head.
    c.Fill(Ellipse(20, 33, 12, 6), outline);
    c.Fill(Ellipse(20, 33, 10.8, 4.9), skin);
    c.Fill(Circle(20, 19, 9.4), outline);
    c.Fill(Circle(20, 19, 8.2), skin);
    // Towel folded on top.
    c.Fill(RoundRect(12, 7.5, 28, 13, 2.2), Hex(0x7a8ea3));
    c.Fill(RoundRect(12.8, 8.3, 27.2, 12.2, 1.6), Hex(0xffffff));
    c.Fill(Rect(12.8, 10.2, 27.2, 10.8), Hex(0xc9d6e3));
    // Closed eyes, cheeks, smile.
    c.Fill(Both(Ring(16.3, 17.5, 2.2, 1.3), Rect(0, 17.6, 40, 40)), outline);
    c.Fill(Both(Ring(23.7, 17.5, 2.2, 1.3), Rect(0, 17.6, 40, 40)), outline);
    c.Fill(Ellipse(13.8, 21, 1.6, 1), Hex(0xf08a80));
    c.Fill(Ellipse(26.2, 21, 1.6, 1), Hex(0xf08a80));
    c.Fill(Both(Ring(20, 20.5, 2.6, 1.7), Rect(0, 21.2, 40, 40)), outline);
    // Water up to the chin.
    c.Fill(Rect(0, 27, 40, 40), Vertical(Hex(0x5db5e8), Hex(0x2a7fc0), 27, 40));
    c.Fill(Polyline({{2, 27.3}, {7, 26.3}, {12, 27.3}, {17, 26.3}, {22, 27.3}, {27, 26.3}, {32, 27.3}, {38, 26.3}}, 0.8),
           Hex(0xd6f0ff));
    c.Fill(Stroke(8, 32, 13, 32, 0.5), Hex(0x9fd6f5));
    c.Fill(Stroke(26, 35, 32, 35, 0.5), Hex(0x9fd6f5));
}

// 12: a window.
void Window(Canvas& c)
{
    c.Fill(Everything(), Vertical(Hex(0xeadfc8), Hex(0xdccfb3)));
    const Colour frame = Hex(0x7a4b26), frameLight = Hex(0xa86e3c);
    c.Fill(RoundRect(5, 4, 35, 34, 1.5), frame);
    c.Fill(Rect(6.2, 5.2, 33.8, 6.4), frameLight);
    // Clouds are drawn after the glass and before the mullions, so the bars cross over them.
    c.Fill(Rect(8, 7.5, 32, 31), Vertical(Hex(0x6fbdf0), Hex(0xd4efff), 7.5, 31));
    // Clouds.
    c.Fill(Ellipse(13, 24, 3.2, 1.8), Hex(0xffffff));
    c.Fill(Ellipse(15.5, 23, 2.6, 2.1), Hex(0xffffff));
    c.Fill(Ellipse(26.5, 13, 2.6, 1.4), Hex(0xffffff));
    // Mullions and a glint.
    c.Fill(Rect(18.8, 7.5, 21.2, 31), frame);
    c.Fill(Rect(8, 18, 32, 20.4), frame);
    c.Fill(Stroke(10, 15, 15, 10, 0.7), Hex(0xffffff));
    c.Fill(Stroke(23, 28, 29.5, 21.5, 0.7), Hex(0xffffff));
    // Sill.
    c.Fill(RoundRect(3, 33, 37, 36.5, 1), Hex(0x5e3a1e));
    c.Fill(Rect(3.8, 33.6, 36.2, 34.6), frameLight);
}

// 13: a plain plate, dark so that light and bright labels stand out on it.
void Plate(Canvas& c)
{
    Tile(c, Hex(0x2e3a48), Hex(0x0e1218), Hex(0x5b6b7e), Hex(0x1c242e));
}

// 14: a key.
void Key(Canvas& c)
{
    c.Fill(Everything(), Radial(Hex(0x2f6f6a), Hex(0x173a3a), 20, 20, 28));
    const Colour outline = Hex(0x5a3d08), gold = Hex(0xf4c542), shine = Hex(0xfff0a8);
    // Bow: a ring with a hole.
    c.Fill(Ring(11.5, 20, 8.2, 3.2), outline);
    c.Fill(Ring(11.5, 20, 7, 4.3), gold);
    // Shaft and teeth.
    c.Fill(RoundRect(17.5, 17.6, 37, 22.4, 1.2), outline);
    c.Fill(Rect(18.5, 18.7, 36, 21.3), gold);
    c.Fill(Rect(27, 21, 30.2, 28), outline);
    c.Fill(Rect(27.9, 21, 29.3, 27), gold);
    c.Fill(Rect(32, 21, 35.2, 26), outline);
    c.Fill(Rect(32.9, 21, 34.3, 25), gold);
    // A short arc of the bow, clipped to x < 12 and y < 17, the upper left part.
    c.Fill(Both(Ring(11.5, 20, 6.2, 5.2), Rect(0, 0, 12, 17)), shine);
    c.Fill(Rect(19, 19, 26, 19.8), shine);
}

// Uses libpng's simplified write API: the image struct must be zeroed with its version set before
// use, and a row stride of 0 means rows are packed with no padding.
bool WritePng(const std::string& file, const std::vector<unsigned char>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGB;
    // Returns true only when libpng reports success; a failure leaves the cause in the image
    // struct, which is not read here.
    return png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 for wrong usage, 1 for a file that cannot be written, 0 when all 14 are written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    using Painter = void (*)(Canvas&);
    // Order gives the file numbers: painter n − 1 is written as picture n, matching the numbers in
    // each painter's comment.
    const Painter painters[14] = {Sparks, Robot,      Card,   TileBack, FourColours, HotSpring, Cross,
                                  Chest,  StoneWall, CircleMark, Bather, Window,   Plate,       Key};
    for (int n = 1; n <= 14; ++n) {
        // A fresh canvas for each picture, so nothing carries over between them.
        Canvas canvas;
        painters[n - 1](canvas);
        const std::string file = std::string(argv[1]) + "/zorvGraph_Box_" + std::to_string(n) + ".png";
        // Stops at the first file that fails, leaving any files already written in place.
        if (!WritePng(file, canvas.Pixels())) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
