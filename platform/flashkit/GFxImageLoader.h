#pragma once
#include "flashkit/GFxState.h"
#include "flashkit/GImageInfoBase.h"

// Loads the images that movies name by URL ("img:" URLs). The result carries one reference for
// the caller; null when the URL names nothing.
class GFxImageLoader : public GFxState
{
public:
    GFxImageLoader() : GFxState(State_ImageLoader) {}
    virtual GImageInfoBase* LoadImage(char const* url) = 0;
};
