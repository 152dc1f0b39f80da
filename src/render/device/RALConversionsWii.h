#pragma once
#include "render/device/eRALSurfaceFormat.h"

#include "console/GXEnum.h"

// Conversions between the render layer's values and the console graphics library's.
namespace RALConversionsWii
{
// The console's texture format of a surface format; false when the console cannot hold it.
bool convertSurfaceFormatToGX(eRALSurfaceFormat format, GXTexFmt& gxFormat);
} // namespace RALConversionsWii
