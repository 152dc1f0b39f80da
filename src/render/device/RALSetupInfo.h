#pragma once

// The render device's set-up, filled by the game from the user settings. The device reads gamma,
// antiAliasing and waitForVsync; the other values are kept as plain data.
struct RALSetupInfo
{
    float gamma = 1.0f;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int extra = 0;
    bool antiAliasing = true;
    // Cleared together with extra in full-screen display mode.
    bool extraFlag = true;
    bool waitForVsync = false;
    bool lastFlag = false;
};
