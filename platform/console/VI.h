#pragma once
// Console video interface on Linux. VIFlush makes the frame buffer handed over with
// VISetNextFrameBuffer the shown frame (black while the screen is set black, gamma applied); it is
// shown in an SDL2 window when a display is there, else kept only in memory (headless). The last
// shown frame can be written as PNG when the program ends (stand-in setting --screenshot FILE).
// Stand-in settings (environment): ZK_VI_HEADLESS=1 forces headless; ZK_VI_TV_FORMAT (0 NTSC, the
// default, 1 PAL, 2 MPAL, 5 EURGB60) and ZK_VI_DTV=1 (a progressive-capable cable).
#include "console/GX.h"

enum : u32
{
    VI_NTSC = 0,
    VI_PAL = 1,
    VI_MPAL = 2,
    VI_DEBUG = 3,
    VI_DEBUG_PAL = 4,
    VI_EURGB60 = 5,
};

enum : u32
{
    VI_INTERLACE = 0,
    VI_NON_INTERLACE = 1,
    VI_PROGRESSIVE = 2,
};

// A render mode's TV mode: format and scan mode.
constexpr u32 VI_TVMODE(u32 format, u32 mode)
{
    return format * 4 + mode;
}

enum : u32
{
    VI_XFBMODE_SF = 0,
    VI_XFBMODE_DF = 1,
};

// Gamma in tenths, 0.1 to 3.0.
enum VIGamma : u32
{
    VI_GM_0_1 = 1,
    VI_GM_0_2 = 2,
    VI_GM_0_3 = 3,
    VI_GM_0_4 = 4,
    VI_GM_0_5 = 5,
    VI_GM_0_6 = 6,
    VI_GM_0_7 = 7,
    VI_GM_0_8 = 8,
    VI_GM_0_9 = 9,
    VI_GM_1_0 = 10,
    VI_GM_1_1 = 11,
    VI_GM_1_2 = 12,
    VI_GM_1_3 = 13,
    VI_GM_1_4 = 14,
    VI_GM_1_5 = 15,
    VI_GM_1_6 = 16,
    VI_GM_1_7 = 17,
    VI_GM_1_8 = 18,
    VI_GM_1_9 = 19,
    VI_GM_2_0 = 20,
    VI_GM_2_1 = 21,
    VI_GM_2_2 = 22,
    VI_GM_2_3 = 23,
    VI_GM_2_4 = 24,
    VI_GM_2_5 = 25,
    VI_GM_2_6 = 26,
    VI_GM_2_7 = 27,
    VI_GM_2_8 = 28,
    VI_GM_2_9 = 29,
    VI_GM_3_0 = 30,
};

void VIInit();
void VIConfigure(GXRenderModeObj const* mode);
void VISetNextFrameBuffer(void* frameBuffer);
void VIFlush();
// Counts the retrace and returns at once: the game loop keeps its own time.
void VIWaitForRetrace();
void VISetBlack(BOOL black);
void VISetGamma(VIGamma gamma);
u32 VIGetTvFormat();
u32 VIGetDTVStatus();

// Render modes for each TV format: interlaced with double-strike deflicker, progressive, and their
// anti-aliased forms that draw the picture in two halves.
extern GXRenderModeObj GXNtsc480IntDf;
extern GXRenderModeObj GXNtsc480IntAa;
extern GXRenderModeObj GXNtsc480Prog;
extern GXRenderModeObj GXNtsc480ProgAa;
extern GXRenderModeObj GXMpal480IntDf;
extern GXRenderModeObj GXMpal480IntAa;
extern GXRenderModeObj GXMpal480Prog;
extern GXRenderModeObj GXMpal480ProgAa;
extern GXRenderModeObj GXPal528IntDf;
extern GXRenderModeObj GXPal524IntAa;
extern GXRenderModeObj GXEurgb60Hz480IntDf;
extern GXRenderModeObj GXEurgb60Hz480IntAa;
extern GXRenderModeObj GXEurgb60Hz480Prog;
extern GXRenderModeObj GXEurgb60Hz480ProgAa;

// Stand-in queries and controls.
bool VIStandInIsBlack();
u32 VIStandInRetraceCount();
GXRenderModeObj const& VIStandInGetMode();
// The last shown frame as R, G, B bytes (640 x 456 black before any); its size.
u8 const* VIStandInShownFrame(u32* width, u32* height);
u32 VIStandInShownFrameCount();
bool VIStandInIsHeadless();
// Forces headless (for tests) before VIInit opens a window.
void VIStandInSetHeadless(bool headless);
// Where the last shown frame is written when the program ends; null for nowhere.
void VIStandInSetScreenshotPath(char const* path);
bool VIStandInScreenshotWanted();
// Writes the last shown frame as PNG; false, after a message on standard error, when it cannot.
bool VIStandInWriteScreenshot(char const* path);
// One turn of the window's events; false once the window was closed.
bool VIStandInPumpWindow();
// The program ends: the screenshot is written and the window closed.
void VIStandInShutdown();
