/*
 * Advances the time from the clock and puts it back while a pause is held. Pause messages change a
 * count, the count sets mPaused, and update reads that flag on the next frame.
 */
#include "game/app/QXTimeHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"

QXTimeHandler::QXTimeHandler(IZKUMessageHandler& bus, IZKTimeProvider const& clock, unsigned int startTime)
    : ZKUTimekeeper(clock, startTime), ZKUListener(bus)
{
    bus.subscribeToMessage(ZKUMsg::TogglePause, this);
    bus.subscribeToMessage(ZKUMsg::Pause, this);
    bus.subscribeToMessage(ZKUMsg::UnPause, this);
    update();
}

void QXTimeHandler::update()
{
    unsigned int const frozenTime = getCurrentTime();
    // The provider's reading moves on even while paused, so the first frame after the pause sees
    // one frame's delta, not the length of the pause.
    ZKUTimekeeper::update();
    if (mPaused)
    {
        setCurrentTime(frozenTime);
        setFrameDelta(skPausedDelta);
    }
}

void QXTimeHandler::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::TogglePause)
    {
        // Sent on the bus rather than applied here, so other listeners hear it too. One toggle
        // undoes one pause: with a count of 2 it sends UnPause, the count drops to 1 and the clock
        // stays stopped.
        getMessageHandler().dispatchMessage(ZKUMessage(mPaused ? ZKUMsg::UnPause : ZKUMsg::Pause));
    }
    else if (type == ZKUMsg::Pause)
    {
        ++mPauseCount;
        evaluatePauseCount();
    }
    else if (type == ZKUMsg::UnPause)
    {
        unpause();
    }
}

void QXTimeHandler::unpause()
{
    if (mPauseCount > 0)
    {
        --mPauseCount;
    }
    evaluatePauseCount();
}

void QXTimeHandler::evaluatePauseCount()
{
    mPaused = mPauseCount > 0;
    if (mPaused)
    {
        setFrameDelta(skPausedDelta);
    }
}
