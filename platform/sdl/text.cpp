// Text in IPAGothic, found through fontconfig and drawn without anti-aliasing. Each glyph
// is rendered once per size and kept as runs of ink, so a frame full of text costs a few
// row fills per glyph. Glyphs are placed pen position by pen position with the font's own
// advances: IPAGothic is monospaced, so a half-width character takes exactly half the
// width of a full-width one, as the game's layout counts columns.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>

#include "frame/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_test_access.h"

namespace sdl {
namespace {

constexpr const char* fontFamily = "IPAGothic";
constexpr const char* fontPackage = "fonts-ipafont-gothic";
constexpr int defaultFontSize = 16;
// Glyphs kept before the cache starts afresh; the game uses a few hundred.
constexpr std::size_t glyphCacheLimit = 8192;

struct InkRun {
    int row;
    int from;
    int to;  // exclusive
};

struct Glyph {
    int originX = 0;  // where the pen position lies in the rendered glyph
    int advance = 0;
    std::vector<InkRun> runs;
};

struct TextState {
    std::string fontFile;
    int fontSize = defaultFontSize;
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
};

TextState& Text()
{
    static TextState state;
    return state;
}

// The file of the IPAGothic font, "" when fontconfig knows none. A configuration of
// its own each time, so that the fontconfig set-up in force at start is the one used.
std::string FindFontFile()
{
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fontFamily));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(config, pattern, objects);
    if (found != nullptr) {
        for (int i = 0; i < found->nfont && file.empty(); ++i) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<const char*>(path);
        }
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

TTF_Font* FontOfSize(int size)
{
    TextState& text = Text();
    auto it = text.fonts.find(size);
    if (it != text.fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(text.fontFile.c_str(), size);
    if (font != nullptr) {
        TTF_SetFontKerning(font, 0);
        TTF_SetFontHinting(font, TTF_HINTING_MONO);
    }
    text.fonts[size] = font;
    return font;
}

const Glyph* GlyphOf(int size, std::uint32_t codepoint)
{
    TextState& text = Text();
    const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | codepoint;
    auto it = text.glyphs.find(key);
    if (it != text.glyphs.end())
        return &it->second;
    TTF_Font* font = FontOfSize(size);
    if (font == nullptr)
        return nullptr;
    if (text.glyphs.size() >= glyphCacheLimit)
        text.glyphs.clear();

    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0)
        glyph.advance = 0;
    // A glyph reaching left of its pen position is rendered shifted right by that much.
    glyph.originX = std::max(0, -minX);
    SDL_Surface* surface = TTF_RenderGlyph32_Solid(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (surface != nullptr) {
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        for (int row = 0; row < surface->h; ++row) {
            const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row) * surface->pitch;
            for (int col = 0; col < surface->w;) {
                if (line[col] == 0) {
                    ++col;
                    continue;
                }
                const int from = col;
                while (col < surface->w && line[col] != 0)
                    ++col;
                glyph.runs.push_back(InkRun{row, from, col});
            }
        }
        SDL_FreeSurface(surface);
    }
    return &(text.glyphs[key] = std::move(glyph));
}

// The next code point of UTF-8 text; a broken sequence gives U+FFFD and moves one byte.
std::uint32_t NextCodepoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char lead = *p;
    int length = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
        ++p;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++p;
        return 0xFFFD;
    }
    if (end - p < length) {
        ++p;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            ++p;
            return 0xFFFD;
        }
        value = (value << 6) | (p[i] & 0x3F);
    }
    p += length;
    return value;
}

// Draws one line of text with its top left at (x, y); returns its width.
int DrawLineOfText(int x, int y, std::uint32_t pixel, const char* begin, const char* end, bool draw)
{
    const int size = Text().fontSize;
    BackSurface& back = Back();
    long long pen = x;
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* stop = reinterpret_cast<const unsigned char*>(end);
    while (p < stop) {
        const std::uint32_t codepoint = NextCodepoint(p, stop);
        if (codepoint < 0x20)
            continue;
        const Glyph* glyph = GlyphOf(size, codepoint);
        if (glyph == nullptr)
            continue;
        if (draw) {
            const long long left = pen - glyph->originX;
            for (const InkRun& run : glyph->runs) {
                const long long row = static_cast<long long>(y) + run.row;
                if (row < 0 || row >= back.height)
                    continue;
                const long long from = std::max<long long>(left + run.from, 0);
                const long long to = std::min<long long>(left + run.to, back.width);
                if (from < to)
                    std::fill(back.Row(static_cast<int>(row)) + from, back.Row(static_cast<int>(row)) + to, pixel);
            }
        }
        pen += glyph->advance;
    }
    return static_cast<int>(pen - x);
}

}  // namespace

bool OpenDefaultFont()
{
    TextState& text = Text();
    text.fontFile = FindFontFile();
    if (text.fontFile.empty()) {
        std::fprintf(stderr, "quilbery: the font %s was not found; install the package %s (apt-get install %s)\n",
                     fontFamily, fontPackage, fontPackage);
        return false;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "quilbery: cannot start SDL_ttf: %s\n", TTF_GetError());
        return false;
    }
    if (FontOfSize(defaultFontSize) == nullptr) {
        std::fprintf(stderr, "quilbery: cannot open the font %s (%s): %s; reinstall the package %s\n",
                     fontFamily, text.fontFile.c_str(), TTF_GetError(), fontPackage);
        return false;
    }
    return true;
}

void CloseFonts()
{
    TextState& text = Text();
    text.glyphs.clear();
    for (auto& [size, font] : text.fonts)
        if (font != nullptr)
            TTF_CloseFont(font);
    text.fonts.clear();
    text.fontSize = defaultFontSize;
    if (TTF_WasInit() != 0)
        TTF_Quit();
}

}  // namespace sdl

int SetFontSize(int fontSize)
{
    if (fontSize < 1 || fontSize > 1024)
        return -1;
    sdl::Text().fontSize = fontSize;
    return 0;
}

int DrawFormatString(int x, int y, int color, const char* format, ...)
{
    if (!sdl::Started() || format == nullptr)
        return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    char small[512];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string text;
    if (length < 0) {
        va_end(again);
        return -1;
    }
    if (static_cast<std::size_t>(length) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(length));
    } else {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);

    // A line break starts the next line one font size lower.
    const std::uint32_t pixel = sdl::Pixel(color);
    const char* line = text.data();
    const char* end = line + text.size();
    int top = y;
    while (true) {
        const char* stop = std::find(line, end, '\n');
        sdl::DrawLineOfText(x, top, pixel, line, stop, true);
        if (stop == end)
            break;
        line = stop + 1;
        top += sdl::Text().fontSize;
    }
    return 0;
}

namespace sdl_test {

int TextWidth(const char* utf8)
{
    const char* end = utf8 + std::char_traits<char>::length(utf8);
    return sdl::DrawLineOfText(0, 0, 0, utf8, end, false);
}

}  // namespace sdl_test
