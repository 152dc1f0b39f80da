#pragma once
#include "render/device/eRALSurfaceFormat.h"

// The description of a device texture.
struct RALTextureInfo
{
    unsigned int width = 0;
    unsigned int height = 0;
    eRALSurfaceFormat format = kRALSurfaceFormatDefault;
};
