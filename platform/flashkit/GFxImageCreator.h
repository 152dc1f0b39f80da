#pragma once
#include "flashkit/GFxState.h"
#include "flashkit/GImage.h"
#include "flashkit/GImageInfoBase.h"

// Turns image bytes of a movie into an image the renderer can draw.
class GFxImageCreator : public GFxState
{
public:
    struct ImageCreateInfo
    {
        GImage* pImage = nullptr;
        // The name the image was loaded under.
        char const* pName = nullptr;
    };

    GFxImageCreator() : GFxState(State_ImageCreator) {}
    // One reference for the caller; null when the bytes make no image.
    virtual GImageInfoBase* CreateImage(ImageCreateInfo const& info) = 0;
};
