#pragma once
#include "core/platform/IIALScreenCoordsModifier.h"

class WALWindow;

// Keeps the pointer inside the window, 20 pixels in from each edge.
class IALScreenCoordsClamper : public IIALScreenCoordsModifier
{
public:
    explicit IALScreenCoordsClamper(WALWindow const& window) : mWindow(window) {}
    void modifyScreenCoords(int& x, int& y) const override;

private:
    WALWindow const& mWindow;
    int mLeftInset = 20;
    int mRightInset = 20;
    int mTopInset = 20;
    int mBottomInset = 20;
};
