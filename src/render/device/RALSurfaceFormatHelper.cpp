/*
 * Looks up the bytes per texel in a table indexed by the format's value, so the entries must
 * follow the order of the enum.
 */
#include "render/device/RALSurfaceFormatHelper.h"

namespace
{
constexpr unsigned char kBytesPerTexel[kRALSurfaceFormat_Count] = {4, 4, 3, 2, 2, 4, 4, 2, 8, 1, 1,
                                                                   2, 1, 1, 1, 4, 2, 4, 4, 4, 2, 4};
} // namespace

unsigned int RALSurfaceFormatHelper::getBytesPerTexel(eRALSurfaceFormat format)
{
    return format >= 0 && format < kRALSurfaceFormat_Count ? kBytesPerTexel[format] : 0;
}
