/*
 * Reads and writes glyph files: a 20-byte header, one 16-byte record per glyph, then the atlas at
 * one byte per pixel. Read checks all sizes before it takes records, and it keeps the glyphs in
 * strictly rising code order, which the binary search in Find relies on. GetTexture wraps the
 * atlas in an image on first use and keeps it. Read drops that image, so a font read again does
 * not draw from the old atlas.
 */
#include "flashkit/GFxGlyphFont.h"

#include "flashkit/GRenderer.h"
#include "flashkit/GTexture.h"

#include <algorithm>

namespace
{
constexpr char kGFxGlyphFontMagic[4] = {'Z', 'G', 'L', 'F'};
constexpr unsigned kGFxGlyphFontVersion = 1;
constexpr std::size_t kGFxGlyphFontHeader = 20;
constexpr std::size_t kGFxGlyphFontRecord = 16;

// High byte first: bytes 0x01 0x02 give 258.
unsigned gfxGlyphFontRead16(std::uint8_t const* p)
{
    return static_cast<unsigned>(p[0] << 8 | p[1]);
}

void gfxGlyphFontPut16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}
} // namespace

// Header fields are overwritten as they are parsed, so after false the font may hold a mix of
// values and must not be used.
bool GFxGlyphFont::Read(std::uint8_t const* bytes, std::size_t size, std::string& why)
{
    mAtlasImage = GPtr<GImageInfo>();
    // The size is tested first, so the magic and all header reads below stay inside the buffer.
    if (size < kGFxGlyphFontHeader || !std::equal(kGFxGlyphFontMagic, kGFxGlyphFontMagic + 4, bytes))
    {
        why = "not a glyph file";
        return false;
    }
    if (gfxGlyphFontRead16(bytes + 4) != kGFxGlyphFontVersion)
    {
        why = "unknown version";
        return false;
    }
    PixelSize = gfxGlyphFontRead16(bytes + 6);
    // The cast to 16 bits restores the sign: 0xFFFE becomes -2, not 65534.
    Ascent = static_cast<std::int16_t>(gfxGlyphFontRead16(bytes + 8));
    LineHeight = static_cast<std::int16_t>(gfxGlyphFontRead16(bytes + 10));
    AtlasWidth = gfxGlyphFontRead16(bytes + 12);
    AtlasHeight = gfxGlyphFontRead16(bytes + 14);
    unsigned const count = gfxGlyphFontRead16(bytes + 16);
    if (PixelSize == 0 || AtlasWidth == 0 || AtlasHeight == 0 || AtlasWidth > kMaxAtlasSide ||
        AtlasHeight > kMaxAtlasSide || count > kMaxGlyphs)
    {
        why = "sizes out of range";
        return false;
    }
    std::size_t const atlasBytes = static_cast<std::size_t>(AtlasWidth) * AtlasHeight;
    // The length must match exactly: 2 glyphs and a 64 by 32 atlas need 20 + 32 + 2048 = 2100
    // bytes. The loop and the atlas copy below need no bounds checks of their own after this.
    if (size != kGFxGlyphFontHeader + count * kGFxGlyphFontRecord + atlasBytes)
    {
        why = "wrong length";
        return false;
    }
    Glyphs.clear();
    std::uint8_t const* p = bytes + kGFxGlyphFontHeader;
    for (unsigned i = 0; i < count; ++i, p += kGFxGlyphFontRecord)
    {
        Glyph g;
        g.code = static_cast<std::uint16_t>(gfxGlyphFontRead16(p));
        g.x = static_cast<std::uint16_t>(gfxGlyphFontRead16(p + 2));
        g.y = static_cast<std::uint16_t>(gfxGlyphFontRead16(p + 4));
        g.width = static_cast<std::uint16_t>(gfxGlyphFontRead16(p + 6));
        g.height = static_cast<std::uint16_t>(gfxGlyphFontRead16(p + 8));
        g.left = static_cast<std::int16_t>(gfxGlyphFontRead16(p + 10));
        g.top = static_cast<std::int16_t>(gfxGlyphFontRead16(p + 12));
        g.advance = static_cast<std::int16_t>(gfxGlyphFontRead16(p + 14));
        // The sums are made in int, so two 16-bit values cannot wrap. Comparing with >= refuses
        // duplicate codes as well as falling ones.
        if (g.x + g.width > AtlasWidth || g.y + g.height > AtlasHeight ||
            (!Glyphs.empty() && Glyphs.back().code >= g.code))
        {
            why = "glyph outside the atlas or out of order";
            return false;
        }
        Glyphs.push_back(g);
    }
    Atlas.assign(p, p + atlasBytes);
    return true;
}

std::vector<std::uint8_t> GFxGlyphFont::Write() const
{
    std::vector<std::uint8_t> out(kGFxGlyphFontMagic, kGFxGlyphFontMagic + 4);
    gfxGlyphFontPut16(out, kGFxGlyphFontVersion);
    gfxGlyphFontPut16(out, PixelSize);
    gfxGlyphFontPut16(out, static_cast<unsigned>(Ascent) & 0xFFFFu);
    gfxGlyphFontPut16(out, static_cast<unsigned>(LineHeight) & 0xFFFFu);
    gfxGlyphFontPut16(out, AtlasWidth);
    gfxGlyphFontPut16(out, AtlasHeight);
    gfxGlyphFontPut16(out, static_cast<unsigned>(Glyphs.size()));
    // Fills bytes 18 and 19 of the header, which Read skips.
    gfxGlyphFontPut16(out, 0);
    for (Glyph const& g : Glyphs)
    {
        for (int value : {int(g.code), int(g.x), int(g.y), int(g.width), int(g.height), int(g.left), int(g.top),
                          int(g.advance)})
        {
            gfxGlyphFontPut16(out, static_cast<unsigned>(value) & 0xFFFFu);
        }
    }
    out.insert(out.end(), Atlas.begin(), Atlas.end());
    return out;
}

GFxGlyphFont::Glyph const* GFxGlyphFont::Find(std::uint16_t code) const
{
    // The search gives the first glyph whose code is not below the wanted one. That may be the end
    // or a higher code, so both are checked.
    auto const found = std::lower_bound(Glyphs.begin(), Glyphs.end(), code,
                                        [](Glyph const& g, std::uint16_t c) { return g.code < c; });
    return found != Glyphs.end() && found->code == code ? &*found : nullptr;
}

GTexture* GFxGlyphFont::GetTexture(GRenderer* renderer)
{
    if (!mAtlasImage)
    {
        GPtr<GImage> const image = GPtr<GImage>::Adopt(new GImage);
        image->Format = GImage::Image_A_8;
        image->Width = static_cast<int>(AtlasWidth);
        image->Height = static_cast<int>(AtlasHeight);
        image->Data = Atlas;
        mAtlasImage = GPtr<GImageInfo>::Adopt(new GImageInfo(image.GetPtr(), 0, 0));
    }
    return mAtlasImage->GetTexture(renderer);
}
