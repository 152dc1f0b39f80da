/*
 * Works as a stopwatch that is read and advanced by the same call: compare adds the frame's time
 * while the entity is between start and stop, so it should be called once a frame. Messages only
 * switch the counting or zero it. Once the time-out is reached, compare stays false until a reset,
 * even after a stop message.
 */
#include "game/entity/effect/QXEntityMessageResettableTimeoutComparison.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/IZKPropertyMapOperator.h"

QXEntityMessageResettableTimeoutComparison::QXEntityMessageResettableTimeoutComparison(
    IZKUMessageHandler& bus, IZKUTimekeeper const& timekeeper, float timeoutSeconds, ZKEntityHandle const& entity,
    unsigned int resetType, unsigned int startType, unsigned int stopType)
    : ZKUListener(bus), mEntity(entity), mTimekeeper(timekeeper), mResetType(resetType), mStartType(startType),
      mStopType(stopType), mTimeout(timeoutSeconds)
{
    if (IZKEntity const* const self = mEntity.getConst())
    {
        // Read once, so an operator set on the entity later is not picked up. Without one, compare
        // still turns false but nothing runs.
        mOnTimeout = self->getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kOnTimeoutOperatorToken, nullptr);
    }
    if (resetType != 0)
    {
        bus.subscribeToTargetedMessage(entity.getGUID(), resetType, this);
    }
    // These are heard from any sender, unlike the targeted reset, which is why processMessage
    // checks whom they are about.
    for (unsigned int const type : {startType, stopType})
    {
        if (type != 0)
        {
            bus.subscribeToMessage(type, this);
        }
    }
}

bool QXEntityMessageResettableTimeoutComparison::compare()
{
    if (mTimeout <= 0.0f)
    {
        return true;
    }
    // Tested before the frame is added. With a time-out of 1.0 and frames of 0.25, four running
    // calls return true and the fifth returns false and runs the operator.
    if (mElapsed >= mTimeout)
    {
        handleTimeoutHappened();
        return false;
    }
    if (mRunning)
    {
        mElapsed += mTimekeeper.getFrameDeltaInSeconds();
    }
    return true;
}

void QXEntityMessageResettableTimeoutComparison::reset()
{
    // Whether the count is running is left alone, so a reset between start and stop counts on from
    // zero.
    mElapsed = 0.0f;
    mFired = false;
}

void QXEntityMessageResettableTimeoutComparison::handleTimeoutHappened()
{
    if (mFired || !mOnTimeout)
    {
        return;
    }
    // Set before the operator runs, so a reset that it causes is not overwritten and the next
    // time-out can fire.
    mFired = true;
    if (IZKEntity* const entity = mEntity.operator->())
    {
        mOnTimeout->operate(*entity);
    }
}

bool QXEntityMessageResettableTimeoutComparison::isAboutEntity(ZKUMessage const& message) const
{
    auto const* const about = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    return about != nullptr && about->getEntity().getGUID() == mEntity.getGUID();
}

void QXEntityMessageResettableTimeoutComparison::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // One message has one effect: a type used for both reset and start would only reset.
    if (type == mResetType)
    {
        reset();
    }
    else if (type == mStartType && isAboutEntity(message))
    {
        mRunning = true;
    }
    else if (type == mStopType && isAboutEntity(message))
    {
        mRunning = false;
    }
}
