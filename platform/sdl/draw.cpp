// Drawing on our own back surface: boxes, circles, lines and pictures, all clipped to the
// draw screen, plus LoadGraph. Everything is plain pixel work, so what the game draws is
// exactly what the tests read back, whatever renderer shows it.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "frame/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace sdl {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
};

std::vector<Picture>& Pictures()
{
    static std::vector<Picture> pictures;
    return pictures;
}

// Pictures larger than this are refused rather than allocated: no picture of the game
// comes near it, and a damaged header must not ask for gigabytes.
constexpr png_uint_32 largestSide = 8192;

// Fills columns [x1, x2) of row y, clipped.
void Span(int y, long long x1, long long x2, std::uint32_t pixel)
{
    BackSurface& back = Back();
    if (y < 0 || y >= back.height)
        return;
    x1 = std::max<long long>(x1, 0);
    x2 = std::min<long long>(x2, back.width);
    if (x1 >= x2)
        return;
    std::fill(back.Row(y) + x1, back.Row(y) + x2, pixel);
}

void Plot(long long x, long long y, std::uint32_t pixel)
{
    BackSurface& back = Back();
    if (x < 0 || y < 0 || x >= back.width || y >= back.height)
        return;
    back.Row(static_cast<int>(y))[x] = pixel;
}

// Half the width of the disc of the given radius in row dy from its centre: the pixels
// within radius + 1/2 of the centre. -1 outside the disc.
int HalfWidth(int radius, int dy)
{
    if (dy < -radius || dy > radius)
        return -1;
    const long long limit = static_cast<long long>(radius) * radius + radius;
    long long dx = static_cast<long long>(std::sqrt(static_cast<double>(limit - static_cast<long long>(dy) * dy)));
    while (dx * dx + static_cast<long long>(dy) * dy > limit)
        --dx;
    while ((dx + 1) * (dx + 1) + static_cast<long long>(dy) * dy <= limit)
        ++dx;
    return static_cast<int>(dx);
}

}  // namespace

void FreeGraphs() { Pictures().clear(); }

}  // namespace sdl

using sdl::Back;

int GetColor(int red, int green, int blue)
{
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    return (red << 16) | (green << 8) | blue;
}

int ClearDrawScreen(const void* /*clearRect*/)
{
    if (!sdl::Started())
        return -1;
    std::fill(Back().pixels.begin(), Back().pixels.end(), sdl::Pixel(0));
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, int color, int fillFlag)
{
    if (!sdl::Started())
        return -1;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom)
        return 0;
    const std::uint32_t pixel = sdl::Pixel(color);
    if (fillFlag) {
        for (int y = std::max(top, 0); y < std::min(bottom, Back().height); ++y)
            sdl::Span(y, left, right, pixel);
        return 0;
    }
    sdl::Span(top, left, right, pixel);
    sdl::Span(bottom - 1, left, right, pixel);
    for (int y = std::max(top + 1, 0); y < std::min(bottom - 1, Back().height); ++y) {
        sdl::Plot(left, y, pixel);
        sdl::Plot(right - 1, y, pixel);
    }
    return 0;
}

int DrawCircle(int x, int y, int radius, int color, int fillFlag)
{
    if (!sdl::Started())
        return -1;
    if (radius < 0)
        return 0;
    const std::uint32_t pixel = sdl::Pixel(color);
    // Only the rows of the circle that lie on the screen.
    const long long first = std::max<long long>(-radius, -static_cast<long long>(y));
    const long long last = std::min<long long>(radius, static_cast<long long>(Back().height) - 1 - y);
    for (int dy = static_cast<int>(first); dy <= last; ++dy) {
        const int half = sdl::HalfWidth(radius, dy);
        if (half < 0)
            continue;
        if (fillFlag) {
            sdl::Span(y + dy, static_cast<long long>(x) - half, static_cast<long long>(x) + half + 1, pixel);
            continue;
        }
        // The outline is the disc's own edge: its pixels with a neighbour outside it, so
        // the ring is closed and exactly one pixel wide.
        const int inner = std::min(sdl::HalfWidth(radius, dy - 1), sdl::HalfWidth(radius, dy + 1));
        const int from = std::min(std::max(inner + 1, 0), half);
        sdl::Span(y + dy, static_cast<long long>(x) - half, static_cast<long long>(x) - from + 1, pixel);
        sdl::Span(y + dy, static_cast<long long>(x) + from, static_cast<long long>(x) + half + 1, pixel);
    }
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, int color)
{
    if (!sdl::Started())
        return -1;
    const std::uint32_t pixel = sdl::Pixel(color);
    // Bresenham from the first point, stopping one step short of the second.
    long long x = x1, y = y1;
    const long long dx = std::llabs(static_cast<long long>(x2) - x1);
    const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long long error = dx + dy;
    const long long steps = std::max(dx, -dy);
    for (long long i = 0; i < steps; ++i) {
        sdl::Plot(x, y, pixel);
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    return 0;
}

int LoadGraph(const char* fileName, int /*notUse3DFlag*/)
{
    if (fileName == nullptr)
        return -1;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, fileName))
        return -1;
    if (image.width == 0 || image.height == 0 || image.width > sdl::largestSide || image.height > sdl::largestSide) {
        png_image_free(&image);
        return -1;
    }
    // BGRA bytes are 0xAARRGGBB words on this little-endian machine, our pixel format.
    image.format = PNG_FORMAT_BGRA;
    sdl::Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return -1;
    }
    sdl::Pictures().push_back(std::move(picture));
    return static_cast<int>(sdl::Pictures().size());
}

int DrawRotaGraph(int x, int y, double extRate, double angle, int grHandle, int transFlag, int turnFlag)
{
    if (!sdl::Started())
        return -1;
    if (grHandle < 1 || grHandle > static_cast<int>(sdl::Pictures().size()))
        return -1;
    const sdl::Picture& picture = sdl::Pictures()[grHandle - 1];
    if (!(extRate > 0) || !std::isfinite(extRate) || !std::isfinite(angle))
        return 0;
    sdl::BackSurface& back = Back();

    // Each screen pixel looks up the picture pixel under its centre: turned back by the
    // angle and shrunk by the rate around (x, y), the picture's own centre.
    const double c = std::cos(angle), s = std::sin(angle);
    const double halfW = picture.width * extRate / 2, halfH = picture.height * extRate / 2;
    const double reachX = std::abs(c) * halfW + std::abs(s) * halfH;
    const double reachY = std::abs(s) * halfW + std::abs(c) * halfH;
    const int left = std::max(0, static_cast<int>(std::floor(x - reachX)));
    const int right = std::min(back.width, static_cast<int>(std::ceil(x + reachX)));
    const int top = std::max(0, static_cast<int>(std::floor(y - reachY)));
    const int bottom = std::min(back.height, static_cast<int>(std::ceil(y + reachY)));
    const double inverse = 1.0 / extRate;
    for (int py = top; py < bottom; ++py) {
        std::uint32_t* row = back.Row(py);
        const double ry = py + 0.5 - y;
        for (int px = left; px < right; ++px) {
            const double rx = px + 0.5 - x;
            const double u = (c * rx + s * ry) * inverse + picture.width / 2.0;
            const double v = (-s * rx + c * ry) * inverse + picture.height / 2.0;
            if (u < 0 || v < 0 || u >= picture.width || v >= picture.height)
                continue;
            int col = static_cast<int>(u);
            const int line = static_cast<int>(v);
            if (turnFlag)
                col = picture.width - 1 - col;
            const std::uint32_t source = picture.pixels[static_cast<std::size_t>(line) * picture.width + col];
            if (!transFlag) {
                row[px] = source | 0xFF000000u;
                continue;
            }
            const std::uint32_t alpha = source >> 24;
            if (alpha == 0)
                continue;
            if (alpha == 255) {
                row[px] = source;
                continue;
            }
            const std::uint32_t under = row[px];
            std::uint32_t mixed = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t a = (source >> shift) & 0xFF, b = (under >> shift) & 0xFF;
                mixed |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
            }
            row[px] = mixed;
        }
    }
    return 0;
}
