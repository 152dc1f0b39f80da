#include "flashkit/GFxFontLib.h"

#include "flashkit/GFxMovieDef.h"

GFxFontLib::~GFxFontLib()
{
    for (GFxMovieDef* movie : mSources)
    {
        movie->Release();
    }
}

void GFxFontLib::AddFontsFrom(GFxMovieDef* movie, bool)
{
    if (movie != nullptr)
    {
        movie->AddRef();
        mSources.push_back(movie);
    }
}
