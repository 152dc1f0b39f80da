#pragma once

// The console's frame-buffer and video-interface geometry for its TV formats.
namespace RALWiiScreenConstants
{
constexpr unsigned short STANDARD_FB_WIDTH = 640;
constexpr unsigned short STANDARD_FB_HEIGHT = 456;
constexpr unsigned short NTSC_VI_WIDTH_WIDE = 686;
constexpr unsigned short NTSC_VI_WIDTH_STD = 670;
constexpr unsigned short NTSC_VI_HEIGHT = 456;
constexpr unsigned short NTSC_VI_X_ORIGIN_WIDE = 17;
constexpr unsigned short NTSC_VI_X_ORIGIN_STD = 25;
constexpr unsigned short NTSC_VI_Y_ORIGIN = 12;
constexpr unsigned short PAL_VI_WIDTH_WIDE = 682;
constexpr unsigned short PAL_VI_WIDTH_STD = 666;
constexpr unsigned short PAL_VI_HEIGHT = 542;
constexpr unsigned short PAL_VI_X_ORIGIN_WIDE = 19;
constexpr unsigned short PAL_VI_X_ORIGIN_STD = 27;
constexpr unsigned short PAL_VI_Y_ORIGIN = 16;
// The vertical filter of the interlaced modes.
constexpr unsigned char kWiiMenuVfilterInt[7] = {7, 7, 12, 12, 12, 7, 7};
} // namespace RALWiiScreenConstants
