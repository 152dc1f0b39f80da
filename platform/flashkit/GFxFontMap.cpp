/*
 * Keeps a list of name pairs searched in order. MapFont refuses null names and names already
 * listed, so a lookup has at most one match.
 */
#include "flashkit/GFxFontMap.h"

bool GFxFontMap::MapFont(char const* fontName, char const* newFontName, unsigned, float)
{
    if (fontName == nullptr || newFontName == nullptr || GetFontMapping(fontName) != nullptr)
    {
        return false;
    }
    mMap.emplace_back(fontName, newFontName);
    return true;
}

char const* GFxFontMap::GetFontMapping(char const* fontName) const
{
    for (auto const& entry : mMap)
    {
        if (entry.first == fontName)
        {
            return entry.second.c_str();
        }
    }
    return nullptr;
}
