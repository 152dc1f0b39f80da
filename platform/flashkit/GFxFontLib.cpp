/*
 * Collects glyph fonts in a list whose index is the font id, so the order of adding decides the
 * ids.
 */
#include "flashkit/GFxFontLib.h"

#include "flashkit/GFxMovieDef.h"

void GFxFontLib::AddFontsFrom(GFxMovieDef* movie, bool)
{
    if (movie != nullptr)
    {
        // Counts the movie even when it has no glyph font to add.
        ++mSourceCount;
        AddGlyphFont(movie->GetGlyphFont());
    }
}

void GFxFontLib::AddGlyphFont(GFxGlyphFont* font)
{
    if (font != nullptr)
    {
        mGlyphFonts.emplace_back(font);
    }
}

GFxGlyphFont* GFxFontLib::GetGlyphFont(unsigned id) const
{
    if (id < mGlyphFonts.size())
    {
        return mGlyphFonts[id].GetPtr();
    }
    return mGlyphFonts.empty() ? nullptr : mGlyphFonts.front().GetPtr();
}
