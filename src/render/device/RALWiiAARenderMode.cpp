/*
 * Selects a pair of GX render modes, normal and anti-aliased, from the console's video settings.
 * captureInfo picks the library presets by TV format and scan type, choose copies them into the
 * members, and setGeometry then overrides their sizes and origins. The anti-aliased buffer height
 * is set last, since setGeometry writes the full height into both modes.
 */
#include "render/device/RALWiiAARenderMode.h"

#include "render/device/RALWiiScreenConstants.h"

#include "console/OS.h"
#include "console/SC.h"
#include "console/VI.h"

#include <cstring>

using namespace RALWiiScreenConstants;

// Works on copies, so the later geometry changes leave the library's presets alone. Progressive
// modes keep their preset vertical filter.
void RALWiiAARenderMode::choose(GXRenderModeObj const& normal, GXRenderModeObj const& aa, bool interlaced)
{
    mNormal = normal;
    mAA = aa;
    if (interlaced)
    {
        std::memcpy(mNormal.vfilter, kWiiMenuVfilterInt, sizeof kWiiMenuVfilterInt);
        std::memcpy(mAA.vfilter, kWiiMenuVfilterInt, sizeof kWiiMenuVfilterInt);
    }
}

void RALWiiAARenderMode::setGeometry(unsigned short xOrigin, unsigned short width, unsigned short yOrigin,
                                     unsigned short height, bool allFields)
{
    for (GXRenderModeObj* mode : {&mNormal, &mAA})
    {
        mode->viXOrigin = xOrigin;
        mode->viWidth = width;
        // When allFields is false, only the horizontal fields change and yOrigin and height are
        // ignored.
        if (allFields)
        {
            mode->fbWidth = STANDARD_FB_WIDTH;
            mode->efbHeight = STANDARD_FB_HEIGHT;
            mode->xfbHeight = STANDARD_FB_HEIGHT;
            mode->viYOrigin = yOrigin;
            mode->viHeight = height;
        }
    }
}

bool RALWiiAARenderMode::captureInfo(bool)
{
    bool const wide = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
    // Progressive output needs both the cable status and the user's setting.
    bool const progressive = VIGetDTVStatus() == 1 && SCGetProgressiveMode() == 1;
    switch (VIGetTvFormat())
    {
    case VI_NTSC:
        progressive ? choose(GXNtsc480Prog, GXNtsc480ProgAa, false)
                    : choose(GXNtsc480IntDf, GXNtsc480IntAa, true);
        break;
    case VI_PAL:
    case VI_EURGB60:
        if (SCGetEuRgb60Mode() == 0)
        {
            choose(GXPal528IntDf, GXPal524IntAa, true);
            if (wide)
            {
                setGeometry(PAL_VI_X_ORIGIN_WIDE, PAL_VI_WIDTH_WIDE, 0, 0, false);
            }
            // Leaves before the common geometry below, so this mode keeps its preset heights, and
            // in standard aspect its preset width and origin too.
            return true;
        }
        progressive ? choose(GXEurgb60Hz480Prog, GXEurgb60Hz480ProgAa, false)
                    : choose(GXEurgb60Hz480IntDf, GXEurgb60Hz480IntAa, true);
        break;
    case VI_MPAL:
        progressive ? choose(GXMpal480Prog, GXMpal480ProgAa, false)
                    : choose(GXMpal480IntDf, GXMpal480IntAa, true);
        break;
    default:
        OSPanic(__FILE__, __LINE__, "RALDeviceWii::init -> invalid TV format\n");
        return false;
    }
    setGeometry(wide ? NTSC_VI_X_ORIGIN_WIDE : NTSC_VI_X_ORIGIN_STD,
                wide ? NTSC_VI_WIDTH_WIDE : NTSC_VI_WIDTH_STD, NTSC_VI_Y_ORIGIN, NTSC_VI_HEIGHT, true);
    // Half the output height plus two spare lines: 456 / 2 + 2 = 230.
    mAA.efbHeight = static_cast<unsigned short>(mAA.xfbHeight / 2 + 2);
    return true;
}
