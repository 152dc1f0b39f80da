#pragma once
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"

#include <memory>

class IIALInputState;
class IZKSettingManager;
class IZKUResourceManager;
class ZKAInputMgr;
class ZKInWorldCursor;
class ZKUVector3;

// Whether a player's 2-D cursor is on screen, and where. "Show2DCursor" (a bool) shows or hides
// it; it is registered with the input manager only while shown, and visible while shown and the
// pointer is valid. While shown it keeps the player's in-world cursor at the tool-plane point.
class ZKA2DScreenCursorHandler : public IZKAInputHandler, public ZKUListener
{
public:
    // toolPlanePoint is the player's tool-plane cursor position.
    ZKA2DScreenCursorHandler(ZKAInputMgr& inputs, IZKUMessageHandler& bus, IZKSettingManager const& settings,
                             IZKUResourceManager& resources, IIALInputState const& state,
                             ZKUVector3 const& toolPlanePoint, int player);
    ~ZKA2DScreenCursorHandler() override;

    void showCursor(bool show);
    bool isVisible() const;
    void activate() override {}
    void deactivate() override {}
    // Runs only while shown: the in-world cursor, the visible flag and the position follow the pointer.
    void update() override;
    void processMessage(ZKUMessage const& message) override;

    bool isShown() const { return mShown; }
    int getPlayer() const { return mPlayer; }
    void getPosition(int& x, int& y) const
    {
        x = mX;
        y = mY;
    }
    ZKInWorldCursor const& getInWorldCursor() const { return *mInWorldCursor; }

private:
    ZKAInputMgr& mInputs;
    IIALInputState const& mState;
    std::unique_ptr<ZKInWorldCursor> mInWorldCursor;
    int mPlayer;
    int mX = 0;
    int mY = 0;
    bool mShown = false;
    bool mVisible = false;
};
