#pragma once

// Draws a message over the whole screen while the game cannot go on (a disc error). Its texts are
// 8-bit ISO-8859-1, as the console's fonts take them.
class IZKFullscreenErrorDisplayer
{
public:
    virtual ~IZKFullscreenErrorDisplayer() = default;
    // Shows the lines of a null-terminated list; null instead of a list ends the display.
    virtual void displayError(char const* const* lines) = 0;
    // Remembers whether the renderer blacks out the screen and turns the black-out off, so that the
    // message can be seen.
    virtual void storeResetBlack() = 0;
    // Puts back the black-out state that storeResetBlack remembered.
    virtual void restoreBlack() = 0;
};
