#pragma once
#include "flashkit/GRefCountBase.h"

class GRenderer;
class GTexture;

// An image a movie draws: its size (0 for the texture's own) and its texture for a renderer.
class GImageInfoBase : public GRefCountBase
{
public:
    virtual unsigned GetWidth() const = 0;
    virtual unsigned GetHeight() const = 0;
    virtual GTexture* GetTexture(GRenderer* renderer) = 0;
};
