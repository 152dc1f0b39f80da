#pragma once
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IZKGUIManager;
class ZKA2DScreenCursorHandler;
class ZKAGUICursorHandler;
class ZKAInputModeMgr;
class ZKGUIMouseUpdater;

// One player's pointer and buttons for the GUI, updated before every other handler. The player's
// GUI cursor is shown while the 2-D screen cursor is visible, and the pointer then follows it.
// Unless the player's mode is ZKIM_INACTIVE the buttons go to the GUI, and when the pointer is over
// a visible layout (or the mode is ZKIM_MODAL) the platform's buttons are swallowed, so that no
// tool sees a click meant for a screen.
class ZKABaseGUIInputHandler : public IZKAInputHandler
{
public:
    static constexpr float kUpdatePriority = -100.0f;

    ZKABaseGUIInputHandler(IZKGUIManager& gui, ZKGUIMouseUpdater& pointers, ZKAGUICursorHandler& cursors,
                           ZKA2DScreenCursorHandler const& screenCursor, IIALInputState& state, unsigned int player,
                           ZKAInputModeMgr const& modes);

    void activate() override {}
    void deactivate() override {}
    void update() override;
    float getUpdatePriority() const override { return kUpdatePriority; }

    bool isCursorShown() const { return mCursorShown; }
    bool isSwallowing() const { return mSwallowing; }

protected:
    virtual void updateButtonStates() = 0;
    virtual void handleSwallowingButtonPresses() = 0;

    ZKGUIMouseUpdater& getPointers() const { return mPointers; }
    IIALInputState& getInputState() const { return mState; }
    unsigned int getPlayer() const { return mPlayer; }

private:
    void updateCursorActiveState();
    void updateCursorPosition();
    void checkForSwallowingButtonPresses();

    IZKGUIManager& mGUI;
    ZKGUIMouseUpdater& mPointers;
    ZKAGUICursorHandler& mCursors;
    IIALInputState& mState;
    ZKA2DScreenCursorHandler const& mScreenCursor;
    int mX = 0;
    int mY = 0;
    ZKAInputModeMgr const& mModes;
    unsigned int mPlayer;
    bool mCursorShown = false;
    bool mInputInactive = false;
    bool mSwallowing = false;
};
