#pragma once
#include "flashkit/GImage.h"
#include "flashkit/GRefCountBase.h"
#include "flashkit/GImageInfo.h"
#include "flashkit/GTexture.h"

#include <cstdint>
#include <string>
#include <vector>

class GRenderer;

// A font baked into an 8-bit glyph atlas (docs/movie-ui-format.md, glyph files): the glyphs' places
// in the atlas, their offsets from the pen and advances at the baked pixel size. Code 0 is the
// missing-glyph box drawn for characters the atlas lacks.
class GFxGlyphFont : public GRefCountBase
{
public:
    static constexpr unsigned kMaxAtlasSide = 4096;
    static constexpr unsigned kMaxGlyphs = 4096;

    struct Glyph
    {
        std::uint16_t code = 0;
        std::uint16_t x = 0, y = 0, width = 0, height = 0;
        std::int16_t left = 0; // from the pen to the bitmap's left edge
        std::int16_t top = 0;  // from the baseline up to the bitmap's top edge
        std::int16_t advance = 0;
    };

    unsigned PixelSize = 0;
    int Ascent = 0;
    int LineHeight = 0;
    unsigned AtlasWidth = 0;
    unsigned AtlasHeight = 0;
    // Sorted by code.
    std::vector<Glyph> Glyphs;
    std::vector<std::uint8_t> Atlas;

    // False, with the reason in why, for a file that is not a whole, consistent glyph file.
    bool Read(std::uint8_t const* bytes, std::size_t size, std::string& why);
    std::vector<std::uint8_t> Write() const;

    // The glyph of a code; null when the atlas lacks it.
    Glyph const* Find(std::uint16_t code) const;
    Glyph const* MissingGlyph() const { return Find(0); }
    // The pen's advance for a code, the missing glyph's for codes the atlas lacks (0 without one).
    int AdvanceOf(char16_t code) const
    {
        Glyph const* const glyph = Find(static_cast<std::uint16_t>(code));
        Glyph const* const drawn = glyph != nullptr ? glyph : MissingGlyph();
        return drawn != nullptr ? drawn->advance : 0;
    }
    // The atlas as a texture of the renderer, made on first use and again when the device loses
    // it; null when the renderer makes none.
    GTexture* GetTexture(GRenderer* renderer);

private:
    GPtr<GImageInfo> mAtlasImage;
};
