#pragma once
#include "flashkit/GRefCountBase.h"

class GImage;

// A texture of the host's renderer.
class GTexture : public GRefCountBase
{
public:
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The texture made from the image's pixels; false when the host cannot make it.
    virtual bool InitTexture(GImage*) { return false; }
};
