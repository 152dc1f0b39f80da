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
    ~GFxFontLib() override;
    // A glyph file loaded as a movie adds its font as the next glyph font.
    void AddFontsFrom(GFxMovieDef* movie, bool pin = true);
    unsigned GetFontSourceCount() const { return static_cast<unsigned>(mSources.size()); }
    // Glyph fonts by font id, in the order added; text of an id without one uses font 0.
    void AddGlyphFont(GFxGlyphFont* font);
    GFxGlyphFont* GetGlyphFont(unsigned id) const;

private:
    std::vector<GFxMovieDef*> mSources;
    std::vector<GPtr<GFxGlyphFont>> mGlyphFonts;
};
