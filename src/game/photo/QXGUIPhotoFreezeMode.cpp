/*
 * Holds the game paused for a fixed time after a photo. processMessage starts the timer and, on
 * the first photo, pauses the game and hides the play screen; handleDelayCallback reverses both.
 * mFrozen links the two, so further photos extend the wait without pausing again.
 */
#include "game/photo/QXGUIPhotoFreezeMode.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "game/app/registry/QXMessageTypes.h"
#include "logic/ZKADelayTimer.h"

QXGUIPhotoFreezeMode::QXGUIPhotoFreezeMode(IZKUMessageHandler& bus, ZKADelayTimer& timer)
    : ZKUListener(1, bus), mTimer(timer)
{
    bus.subscribeToMessage(QXMessageTypes::PhotoTaken, this);
}

QXGUIPhotoFreezeMode::~QXGUIPhotoFreezeMode()
{
    // The timer was given a raw pointer to this object, so it must let go of it before the object
    // is destroyed.
    mTimer.removeCallback(this);
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::PhotoTaken, this);
}

void QXGUIPhotoFreezeMode::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != QXMessageTypes::PhotoTaken)
    {
        return;
    }
    // Each photo restarts the wait.
    if (mFrozen)
    {
        mTimer.removeCallback(this);
    }
    mTimer.addCallback(this, kFreezeMilliseconds, false);
    if (!mFrozen)
    {
        mFrozen = true;
        getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::Pause));
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::HideExhibitPlay));
    }
}

void QXGUIPhotoFreezeMode::handleDelayCallback(unsigned int)
{
    IZKUMessageHandler& bus = getMessageHandler();
    // Unpausing goes first, so listeners to the next two messages hear them after the game was
    // told to resume.
    bus.dispatchMessage(ZKUMessage(ZKUMsg::UnPause));
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoFreezeEnded));
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::ShowExhibitPlay));
    mFrozen = false;
}
