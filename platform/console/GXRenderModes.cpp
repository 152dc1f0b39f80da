// The render modes of each TV format. Interlaced modes deflicker with a soft vertical filter;
// anti-aliased modes draw half the picture height at a time.
#include "console/VI.h"

namespace
{
// Both filters add up to 64 (8 + 8 + 10 + 12 + 10 + 8 + 8, and 21 + 22 + 21), so choosing one or
// the other keeps the overall brightness; hold that sum when changing a weight.
constexpr u8 kDeflicker[7] = {8, 8, 10, 12, 10, 8, 8};
constexpr u8 kSharp[7] = {0, 0, 21, 22, 21, 0, 0};

constexpr GXRenderModeObj mode(u32 format, u32 scan, u16 efbHeight, u16 xfbHeight, u16 viHeight, bool aa)
{
    GXRenderModeObj m{};
    m.viTVmode = VI_TVMODE(format, scan);
    m.fbWidth = 640;
    m.efbHeight = efbHeight;
    m.xfbHeight = xfbHeight;
    m.viXOrigin = 40;
    // Centres the picture in 574 lines for VI_PAL and 480 for the other formats: 528 lines start
    // at (574 - 528) / 2 = 23, 524 lines at 25, and 480 lines at 0. A viHeight above that total
    // would wrap in the u16.
    m.viYOrigin = static_cast<u16>((format == VI_PAL ? 574 : 480) - viHeight) / 2;
    m.viWidth = 640;
    m.viHeight = viHeight;
    m.xFBmode = scan == VI_PROGRESSIVE ? VI_XFBMODE_SF : VI_XFBMODE_DF;
    m.aa = aa ? 1 : 0;
    for (int i = 0; i < 12; ++i)
    {
        // Anti-aliasing samples spread over the pixel; plain modes sample its centre.
        m.sample_pattern[i][0] = aa ? static_cast<u8>((i * 5) % 12) : 6;
        // 5 and 7 share no factor with 12, so the twelve samples use each column and each row from
        // 0 to 11 once: (0, 3), (5, 10), (10, 5) and so on.
        m.sample_pattern[i][1] = aa ? static_cast<u8>((i * 7 + 3) % 12) : 6;
    }
    for (int i = 0; i < 7; ++i)
    {
        m.vfilter[i] = scan == VI_PROGRESSIVE ? kSharp[i] : kDeflicker[i];
    }
    return m;
}
} // namespace

GXRenderModeObj GXNtsc480IntDf = mode(VI_NTSC, VI_INTERLACE, 480, 480, 480, false);
// The 242 lines are half of 480 plus two; the PAL mode below is built alike, 524 / 2 + 2 = 264.
GXRenderModeObj GXNtsc480IntAa = mode(VI_NTSC, VI_INTERLACE, 242, 480, 480, true);
GXRenderModeObj GXNtsc480Prog = mode(VI_NTSC, VI_PROGRESSIVE, 480, 480, 480, false);
GXRenderModeObj GXNtsc480ProgAa = mode(VI_NTSC, VI_PROGRESSIVE, 242, 480, 480, true);
GXRenderModeObj GXMpal480IntDf = mode(VI_MPAL, VI_INTERLACE, 480, 480, 480, false);
GXRenderModeObj GXMpal480IntAa = mode(VI_MPAL, VI_INTERLACE, 242, 480, 480, true);
GXRenderModeObj GXMpal480Prog = mode(VI_MPAL, VI_PROGRESSIVE, 480, 480, 480, false);
GXRenderModeObj GXMpal480ProgAa = mode(VI_MPAL, VI_PROGRESSIVE, 242, 480, 480, true);
GXRenderModeObj GXPal528IntDf = mode(VI_PAL, VI_INTERLACE, 528, 528, 528, false);
GXRenderModeObj GXPal524IntAa = mode(VI_PAL, VI_INTERLACE, 264, 524, 524, true);
GXRenderModeObj GXEurgb60Hz480IntDf = mode(VI_EURGB60, VI_INTERLACE, 480, 480, 480, false);
GXRenderModeObj GXEurgb60Hz480IntAa = mode(VI_EURGB60, VI_INTERLACE, 242, 480, 480, true);
GXRenderModeObj GXEurgb60Hz480Prog = mode(VI_EURGB60, VI_PROGRESSIVE, 480, 480, 480, false);
GXRenderModeObj GXEurgb60Hz480ProgAa = mode(VI_EURGB60, VI_PROGRESSIVE, 242, 480, 480, true);
