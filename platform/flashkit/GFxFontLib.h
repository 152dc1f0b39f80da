#pragma once
#include "flashkit/GFxState.h"

#include <vector>

class GFxMovieDef;

// The movies whose fonts every other movie may use.
class GFxFontLib : public GFxState
{
public:
    GFxFontLib() : GFxState(State_FontLib) {}
    ~GFxFontLib() override;
    void AddFontsFrom(GFxMovieDef* movie, bool pin = true);
    unsigned GetFontSourceCount() const { return static_cast<unsigned>(mSources.size()); }

private:
    std::vector<GFxMovieDef*> mSources;
};
