/*
 * Translates surface formats into the console's texture formats through a table indexed by the
 * format's own number.
 */
#include "render/device/RALConversionsWii.h"

namespace
{
// Where a surface format has no texture format on the console.
constexpr u32 kNoGXFormat = 0xFF;
// Entries follow the numeric order of eRALSurfaceFormat. A format added to the enum needs its
// entry at the same position; one left out at the end would read as 0, not kNoGXFormat, and pass
// for convertible.
constexpr u32 kGXFormats[kRALSurfaceFormat_Count] = {
    GX_TF_RGBA8, GX_TF_RGBA8, kNoGXFormat, kNoGXFormat, GX_TF_RGB5A3, GX_TF_RGBA8, kNoGXFormat, kNoGXFormat,
    kNoGXFormat, GX_TF_I8,    GX_TF_I8,    GX_TF_IA8,   GX_TF_CMPR,   kNoGXFormat, kNoGXFormat, kNoGXFormat,
    kNoGXFormat, kNoGXFormat, GX_TF_Z24X8, kNoGXFormat, GX_TF_Z16,    kNoGXFormat};
} // namespace

bool RALConversionsWii::convertSurfaceFormatToGX(eRALSurfaceFormat format, GXTexFmt& gxFormat)
{
    // The range tests come first so that the table is read only with a valid index. On false
    // gxFormat keeps its old value.
    if (format < 0 || format >= kRALSurfaceFormat_Count || kGXFormats[format] == kNoGXFormat)
    {
        return false;
    }
    gxFormat = static_cast<GXTexFmt>(kGXFormats[format]);
    return true;
}
