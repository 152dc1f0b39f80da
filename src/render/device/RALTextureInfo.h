#pragma once
#include "render/device/eRALSurfaceFormat.h"

// A device texture's description.
struct RALTextureInfo
{
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int mipCount = 0;
    eRALSurfaceFormat surfaceFormat = kRALSurfaceFormat_RGBA8;
};
