/*
 * Runs one player's GUI input each frame in a fixed order: cursor visibility, pointer position,
 * buttons, then swallowing. The steps pass results on through the cursor flags and the stored
 * position. A derived class supplies which buttons are reported and which are taken away.
 */
#include "ui/ZKABaseGUIInputHandler.h"

#include "core/math/ZKUCoord2D.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKA2DScreenCursorHandler.h"
#include "input/ZKAInputModeMgr.h"
#include "input/eZKInputMode.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKAGUICursorHandler.h"
#include "ui/ZKGUIMouseUpdater.h"

ZKABaseGUIInputHandler::ZKABaseGUIInputHandler(IZKGUIManager& gui, ZKGUIMouseUpdater& pointers,
                                               ZKAGUICursorHandler& cursors,
                                               ZKA2DScreenCursorHandler const& screenCursor, IIALInputState& state,
                                               unsigned int player, ZKAInputModeMgr const& modes)
    : mGUI(gui), mPointers(pointers), mCursors(cursors), mState(state), mScreenCursor(screenCursor), mModes(modes),
      mPlayer(player)
{
}

void ZKABaseGUIInputHandler::update()
{
    // Must come first: it sets both flags that the rest of the frame tests.
    updateCursorActiveState();
    if (mCursorShown)
    {
        updateCursorPosition();
    }
    if (!mInputInactive)
    {
        // The GUI reads the buttons before swallowing, which may remove press and release events
        // from the same input state.
        updateButtonStates();
        checkForSwallowingButtonPresses();
    }
}

void ZKABaseGUIInputHandler::updateCursorActiveState()
{
    // Compared with the state last sent, so cursor and pointer listeners hear changes only.
    bool const visible = mScreenCursor.isVisible();
    if (visible && !mCursorShown)
    {
        mCursors.showCursor(static_cast<int>(mPlayer));
        mPointers.handleMouseActiveStatusChange(mPlayer, true);
        mCursorShown = true;
    }
    else if (!visible && mCursorShown)
    {
        mCursors.hideCursor(static_cast<int>(mPlayer));
        mPointers.handleMouseActiveStatusChange(mPlayer, false);
        mCursorShown = false;
    }
    mInputInactive = mModes.getCurrentMode(0) == ZKIM_INACTIVE;
}

void ZKABaseGUIInputHandler::updateCursorPosition()
{
    mState.getPointerPosition(mX, mY);
    mPointers.handleMouseMoveEvent(mPlayer, ZKUCoord2D{mX, mY});
}

void ZKABaseGUIInputHandler::checkForSwallowingButtonPresses()
{
    // ZKIM_MODAL swallows wherever the pointer is, without asking the GUI for a hit.
    mSwallowing = mModes.getCurrentMode(0) == ZKIM_MODAL || mGUI.isPositionOverVisibleLayout(mX, mY);
    if (mSwallowing)
    {
        handleSwallowingButtonPresses();
        mState.setCursorMouseoverClaimed();
    }
}
