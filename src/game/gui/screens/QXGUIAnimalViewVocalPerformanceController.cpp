/*
 * Plays queued vocal performances one after another for a single target entity. An entry moves
 * through two stages driven by update: its UI sound starts, then after its delay its behaviour
 * event goes to the target. Entries queued without a sound begin in the second stage. One
 * elapsed-time counter serves whichever entry is in front, so it is reset whenever the front
 * changes.
 */
#include "game/gui/screens/QXGUIAnimalViewVocalPerformanceController.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

QXGUIAnimalViewVocalPerformanceController::QXGUIAnimalViewVocalPerformanceController(
    IZKUMessageHandler& bus, IZKUTimekeeper const& timekeeper, unsigned long maximumQueueLength)
    : mBus(bus), mTimekeeper(timekeeper), mSoundEventMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketValues)),
      mMaximumQueueLength(maximumQueueLength)
{
    if (mSoundEventMap)
    {
        // The event name is set once; each parrot performance replaces only the value beside it.
        mSoundEventMap->setProperty(kSoundGlobalEventNameToken, ZKStringToken("AnimalEditor_Type"),
                                    kAllocBucketValues);
    }
}

void QXGUIAnimalViewVocalPerformanceController::setTargetEntity(IZKEntity* entity)
{
    // Only the id is kept, not the pointer. Pending entries are dropped so that the new target
    // does not receive events meant for the old one.
    mTargetGUID = entity != nullptr ? entity->getId() : 0;
    mQueue.clear();
    mElapsed = 0.0f;
}

void QXGUIAnimalViewVocalPerformanceController::queueNewVocalPerformance(ZKStringToken const& behaviorEvent)
{
    if (mQueue.size() < mMaximumQueueLength)
    {
        // Marked as started with a delay of 0, so update skips the sound and sends the event once
        // the counter is above 0.
        mQueue.push_back({ZKStringToken(), behaviorEvent, 0.0f, true});
    }
}

void QXGUIAnimalViewVocalPerformanceController::queueNewVocalParrotPerformance(ZKStringToken const& uiSound,
                                                                               ZKStringToken const& voiceSwitchValue,
                                                                               ZKStringToken const& behaviorEvent,
                                                                               float delay)
{
    // Checked before the voice switch is sent, so a full queue drops the whole performance.
    if (mQueue.size() >= mMaximumQueueLength)
    {
        return;
    }
    if (mSoundEventMap)
    {
        mSoundEventMap->setProperty(kSoundGlobalEventValueToken, voiceSwitchValue, kAllocBucketValues);
        // The switch goes out at once, while the UI sound waits for the entry's turn.
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::TriggerGlobalSoundEvent, mSoundEventMap));
    }
    mQueue.push_back({uiSound, behaviorEvent, delay, false});
}

void QXGUIAnimalViewVocalPerformanceController::update()
{
    if (mQueue.empty())
    {
        return;
    }
    AnimalVocalPerformanceData& front = mQueue.front();
    if (!front.started)
    {
        front.started = true;
        mBus.dispatchMessage(ZKUStringTokenMessage(ZKUMsg::PlayUISound, front.uiSound));
        return;
    }
    mElapsed += mTimekeeper.getFrameDeltaInSeconds();
    // The time must exceed the delay. With a delay of 0.5 and frames of 0.25, the first update
    // plays the sound, the next two reach 0.25 and 0.5 and wait, and the fourth reaches 0.75 and
    // sends.
    if (mElapsed <= front.delay)
    {
        return;
    }
    // Copied because erasing the entry invalidates the reference to it.
    ZKStringToken const event = front.behaviorEvent;
    // Sending may queue anew: the front leaves first.
    mQueue.erase(mQueue.begin());
    mElapsed = 0.0f;
    // Without a target the entry is still used up, but its event goes nowhere.
    if (mTargetGUID != 0)
    {
        mBus.dispatchTargetedMessage(mTargetGUID, ZKUStringTokenMessage(ZKAMsg::SendBehaviorEvent, event));
    }
}
