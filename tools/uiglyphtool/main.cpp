// uiglyphtool FONT PIXELS OUTPUT: renders the printable ASCII and Latin-1 characters of the font at
// the pixel size into an 8-bit atlas and writes it as a glyph file (docs/movie-ui-format.md). Code 0
// holds the font's missing-glyph box. A font that cannot be read fails the bake with its name.
#include "flashkit/GFxGlyphFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace
{
constexpr unsigned kAtlasWidth = 512;
// Blank texels kept at the atlas border and between neighbouring glyphs.
constexpr unsigned kPadding = 1;

// Gives 1 + 95 + 96 = 192 codes in ascending order, leaving out the control ranges 0x01-0x1F and
// 0x7F-0x9F.
std::vector<unsigned> bakedCodes()
{
    std::vector<unsigned> codes{0};
    for (unsigned c = 32; c < 127; ++c)
    {
        codes.push_back(c);
    }
    for (unsigned c = 160; c < 256; ++c)
    {
        codes.push_back(c);
    }
    return codes;
}

// One glyph between render and pack: render fills the metrics and the pixels, rows packed tightly
// without gaps, and pack adds the atlas position.
struct Rendered
{
    GFxGlyphFont::Glyph glyph;
    std::vector<std::uint8_t> pixels;
};

// False means the character is left out of the file, either because the font has no glyph for it
// or because FreeType cannot render it.
bool render(FT_Face face, unsigned code, Rendered& out)
{
    // FreeType returns index 0 for a character the font lacks, and glyph 0 is the missing-glyph
    // box. Only code 0 may use it, or each absent character would bake its own copy of the box.
    FT_UInt const index = code == 0 ? 0 : FT_Get_Char_Index(face, code);
    if (code != 0 && index == 0)
    {
        return false;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
    {
        return false;
    }
    FT_GlyphSlot const slot = face->glyph;
    FT_Bitmap const& bitmap = slot->bitmap;
    out.glyph.code = static_cast<std::uint16_t>(code);
    out.glyph.width = static_cast<std::uint16_t>(bitmap.width);
    out.glyph.height = static_cast<std::uint16_t>(bitmap.rows);
    out.glyph.left = static_cast<std::int16_t>(slot->bitmap_left);
    out.glyph.top = static_cast<std::int16_t>(slot->bitmap_top);
    // The advance is in 1/64 pixels; adding 32 before the shift rounds to the nearest pixel: 680
    // (10.625) gives 712 >> 6 = 11.
    out.glyph.advance = static_cast<std::int16_t>((slot->advance.x + 32) >> 6);
    out.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    for (unsigned y = 0; y < bitmap.rows; ++y)
    {
        // Rows are copied one at a time because the bitmap's pitch can differ from its width. The
        // copy is needed since the face's single slot is overwritten by the next load.
        std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, bitmap.width,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.width);
    }
    return true;
}

// Shelves left to right, then down; the atlas height is the next power of two.
void pack(std::vector<Rendered>& glyphs, GFxGlyphFont& font)
{
    unsigned x = kPadding, y = kPadding, shelf = 0;
    for (Rendered& r : glyphs)
    {
        // A glyph 30 wide still fits at x = 481 (481 + 30 + 1 = 512) but starts a new shelf at x =
        // 482. The new shelf lies below the tallest glyph of the old one.
        if (x + r.glyph.width + kPadding > kAtlasWidth)
        {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        r.glyph.x = static_cast<std::uint16_t>(x);
        r.glyph.y = static_cast<std::uint16_t>(y);
        x += r.glyph.width + kPadding;
        shelf = std::max<unsigned>(shelf, r.glyph.height);
    }
    unsigned height = 1;
    // The last shelf and its lower padding must fit: a need of 129 rows gives a height of 256.
    while (height < y + shelf + kPadding)
    {
        height *= 2;
    }
    font.AtlasWidth = kAtlasWidth;
    font.AtlasHeight = height;
    // The atlas can be allocated only now that all positions are known; zero filling leaves the
    // padding empty.
    font.Atlas.assign(static_cast<std::size_t>(kAtlasWidth) * height, 0);
    for (Rendered const& r : glyphs)
    {
        for (unsigned row = 0; row < r.glyph.height; ++row)
        {
            std::copy_n(r.pixels.begin() + static_cast<std::ptrdiff_t>(row) * r.glyph.width, r.glyph.width,
                        font.Atlas.begin() + static_cast<std::ptrdiff_t>(r.glyph.y + row) * kAtlasWidth + r.glyph.x);
        }
        font.Glyphs.push_back(r.glyph);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, so such a size fails the lower bound as well.
    if (argc != 4 || std::atoi(argv[2]) < 4 || std::atoi(argv[2]) > 256)
    {
        std::fprintf(stderr, "usage: uiglyphtool FONT PIXELS(4-256) OUTPUT\n");
        return 2;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        std::fprintf(stderr, "uiglyphtool: FreeType cannot start\n");
        return 1;
    }
    if (FT_New_Face(library, argv[1], 0, &face) != 0)
    {
        std::fprintf(stderr, "uiglyphtool: the font %s cannot be read\n", argv[1]);
        FT_Done_FreeType(library);
        return 1;
    }
    auto const pixels = static_cast<unsigned>(std::atoi(argv[2]));
    // A width of 0 means the same as the height. The size must be set before the metrics are read
    // and the glyphs loaded, as both depend on it.
    FT_Set_Pixel_Sizes(face, 0, pixels);
    GFxGlyphFont font;
    font.PixelSize = pixels;
    // These metrics are in 1/64 pixels too; the shift drops the fraction.
    font.Ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    font.LineHeight = static_cast<int>(face->size->metrics.height >> 6);
    std::vector<Rendered> glyphs;
    for (unsigned code : bakedCodes())
    {
        Rendered r;
        if (render(face, code, r))
        {
            glyphs.push_back(std::move(r));
        }
    }
    // The face can go before packing, because render copied the pixels and metrics it needs.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    pack(glyphs, font);
    std::vector<std::uint8_t> const bytes = font.Write();
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "uiglyphtool: %s cannot be written\n", argv[3]);
        return 1;
    }
    return 0;
}
