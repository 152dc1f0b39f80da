#pragma once
#include "render/device/eRALSurfaceFormat.h"

// Facts about surface formats that hold on every device.
class RALSurfaceFormatHelper
{
public:
    // 0 for kRALSurfaceFormat_None and any value outside the formats.
    static unsigned int getBytesPerTexel(eRALSurfaceFormat format);
};
