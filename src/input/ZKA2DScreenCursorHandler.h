#pragma once
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"

class IIALInputState;
class ZKAInputMgr;

// Whether a player's 2-D cursor is on screen, and where. "Show2DCursor" (a bool) shows or hides
// it; it is registered with the input manager only while shown, and visible while shown and the
// pointer is valid.
class ZKA2DScreenCursorHandler : public IZKAInputHandler, public ZKUListener
{
public:
    ZKA2DScreenCursorHandler(ZKAInputMgr& inputs, IZKUMessageHandler& bus, IIALInputState const& state, int player);
    ~ZKA2DScreenCursorHandler() override;

    void showCursor(bool show);
    bool isVisible() const;
    void activate() override {}
    void deactivate() override {}
    // Runs only while shown: the visible flag and the position follow the pointer.
    void update() override;
    void processMessage(ZKUMessage const& message) override;

    bool isShown() const { return mShown; }
    int getPlayer() const { return mPlayer; }
    void getPosition(int& x, int& y) const
    {
        x = mX;
        y = mY;
    }

private:
    ZKAInputMgr& mInputs;
    IIALInputState const& mState;
    int mPlayer;
    int mX = 0;
    int mY = 0;
    bool mShown = false;
    bool mVisible = false;
};
