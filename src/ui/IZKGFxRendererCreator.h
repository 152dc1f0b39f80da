#pragma once
#include "flashkit/GRenderer.h"

// The Flash layout factory's renderer step: makes the kit renderer (with its UI material) on the
// engine's render device. Null when the renderer could not start: movies then run without drawing.
class IZKGFxRendererCreator
{
public:
    virtual ~IZKGFxRendererCreator() = default;
    virtual GPtr<GRenderer> createRenderer() = 0;
};
