#pragma once
#include "flashkit/GFxState.h"
#include "flashkit/GImage.h"
#include "flashkit/GImageInfoBase.h"

// Turns the images of a movie into images the renderer can draw. The kit's own creator keeps
// decoded pixels and makes their texture on first use; it decodes no image files.
class GFxImageCreator : public GFxState
{
public:
    enum InputType
    {
        Input_None = 0,
        // Pixels the kit already holds.
        Input_Image = 1,
        // A bitmap exported beside its movie, named by its file.
        Input_File = 2
    };
    struct ImageCreateInfo
    {
        InputType Type = Input_None;
        GImage* pImage = nullptr;
        // The URL of an image file.
        char const* pFileName = nullptr;
        // The size the movie draws the image at; 0 for the image's own.
        int TargetWidth = 0;
        int TargetHeight = 0;
        // A file that is not there may give a stand-in image; a movie replacing an image it
        // shows asks for none, so that the image it had stays.
        bool StandInForMissing = true;
    };

    GFxImageCreator() : GFxState(State_ImageCreator) {}
    // One reference for the caller; null when the input makes no image.
    virtual GImageInfoBase* CreateImage(ImageCreateInfo const& info);
};
