#pragma once
#include "flashkit/GRefCountBase.h"

// A texture of the host's renderer.
class GTexture : public GRefCountBase
{
public:
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
};
