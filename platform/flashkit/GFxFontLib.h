#pragma once
#include "flashkit/GFxGlyphFont.h"
#include "flashkit/GFxState.h"

#include <vector>

class GFxMovieDef;

// The movies whose fonts every other movie may use.
class GFxFontLib : public GFxState
{
public:
    GFxFontLib() : GFxState(State_FontLib) {}
    // A glyph file loaded as a movie adds its font as the next glyph font. The library keeps the
    // font, not the movie: the movie holds the loader's states, this library among them, so keeping
    // it would keep both alive for ever.
    void AddFontsFrom(GFxMovieDef* movie, bool pin = true);
    unsigned GetFontSourceCount() const { return mSourceCount; }
    // Glyph fonts by font id, in the order added; text of an id without one uses font 0.
    void AddGlyphFont(GFxGlyphFont* font);
    GFxGlyphFont* GetGlyphFont(unsigned id) const;

private:
    unsigned mSourceCount = 0;
    std::vector<GPtr<GFxGlyphFont>> mGlyphFonts;
};
