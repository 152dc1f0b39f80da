#pragma once
#include "flashkit/GFxState.h"

#include <string>
#include <utility>
#include <vector>

// Maps the font names movies use to the names of fonts the game supplies.
class GFxFontMap : public GFxState
{
public:
    GFxFontMap() : GFxState(State_FontMap) {}
    // False when the name is mapped already (the first mapping stays).
    bool MapFont(char const* fontName, char const* newFontName, unsigned flags = 0, float scale = 1.0f);
    // The mapped name, or null.
    char const* GetFontMapping(char const* fontName) const;

private:
    std::vector<std::pair<std::string, std::string>> mMap;
};
