#pragma once
#include "console/GX.h"

// The video mode for the console's TV format, and its anti-aliased form, in which every frame is
// drawn in two halves of the embedded frame buffer, each with two spare lines.
class RALWiiAARenderMode
{
public:
    // Reads the aspect ratio, cable, TV format and scan settings and fills both modes. An unknown
    // TV format stops the program
    // False, after the stop, when the stop returns.
    bool captureInfo(bool flag);

    GXRenderModeObj const& getNormalMode() const { return mNormal; }
    GXRenderModeObj const& getAAMode() const { return mAA; }

private:
    void choose(GXRenderModeObj const& normal, GXRenderModeObj const& aa, bool interlaced);
    void setGeometry(unsigned short xOrigin, unsigned short width, unsigned short yOrigin,
                     unsigned short height, bool allFields);

    GXRenderModeObj mNormal{};
    GXRenderModeObj mAA{};
};
