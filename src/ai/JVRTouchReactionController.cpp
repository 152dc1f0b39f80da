/*
 * Runs a touch state machine once per frame: it picks the active slot, bridges short gaps,
 * compares the zone with the last one, then sends graph events and messages as timers run out.
 * mLastZone carries the state between frames, 0 meaning that no touch is under way, and the
 * helpers read it before it is overwritten. The order in update() matters, since the gap delay may
 * replace the zone the slots gave and the later steps work on that result. Messages only switch
 * the reactions or steer the scanner overlay.
 */
#include "ai/JVRTouchReactionController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRMsg.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKASymptomManagerMap.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <cstring>

namespace
{
ZKStringToken const kEventTouchStart("TouchStart");
ZKStringToken const kEventTouchStop("TouchStop");
ZKStringToken const kEventTouchStopLong("TouchStopLong");
ZKStringToken const kRegionEventHead("TouchHead");
ZKStringToken const kRegionEventBody("TouchBody");
ZKStringToken const kRegionEventBodyLeft("TouchBodyLeft");
ZKStringToken const kRegionEventBodyRight("TouchBodyRight");
ZKStringToken const kRegionEventTail("TouchTail");

// The result points at a constant with static storage. A region outside these five gives null,
// which sendRegionEvent() takes as nothing to send.
ZKStringToken const* jvrTouchRegionEvent(ZKBodyRegionEnum::eBodyRegion region)
{
    switch (region)
    {
    case ZKBodyRegionEnum::kBodyRegion_Head:
        return &kRegionEventHead;
    case ZKBodyRegionEnum::kBodyRegion_Body:
        return &kRegionEventBody;
    case ZKBodyRegionEnum::kBodyRegion_BodyLeft:
        return &kRegionEventBodyLeft;
    case ZKBodyRegionEnum::kBodyRegion_BodyRight:
        return &kRegionEventBodyRight;
    case ZKBodyRegionEnum::kBodyRegion_Tail:
        return &kRegionEventTail;
    default:
        return nullptr;
    }
}
} // namespace

// Members are built in the header's declaration order, not in this list's: mMaps stands before
// mMessageMap and mScanner there because both use it, and mEntity before mpAnimal, which resolves
// it.
JVRTouchReactionController::JVRTouchReactionController(IZKUMessageHandler& handler, unsigned int id,
                                                       ZKEntityHandle const& entity, Parts const& parts,
                                                       Services const& services, IZKController* symptomGenerator)
    : ZKController(handler, id), mHandler(handler), mParts(parts), mServices(services), mEntity(entity),
      mpAnimal(mEntity.operator->()), mMessageMap(mMaps.createPropertyMap(JVRAllocBuckets::kPerception)),
      mScanner(std::make_unique<JVRScannerGUI>(mMaps, services.symptoms, handler, entity)),
      mSymptomGenerator(symptomGenerator)
{
    mEventName[0] = '\0';
    for (unsigned int const type : {JVRMsg::EnableTouchReactions, JVRMsg::ChoosePrimaryBoneTouchTarget,
                                    JVRMsg::ClearPrimaryBoneTouchTarget})
    {
        handler.subscribeToTargetedMessage(mEntity.getGUID(), type, &getListener());
    }
}

JVRTouchReactionController::~JVRTouchReactionController()
{
    for (unsigned int const type : {JVRMsg::EnableTouchReactions, JVRMsg::ChoosePrimaryBoneTouchTarget,
                                    JVRMsg::ClearPrimaryBoneTouchTarget})
    {
        mHandler.unsubscribeToTargetedMessage(mEntity.getGUID(), type, &getListener());
    }
    // The generator was made on this animal's symptom manager, so it must be gone before the
    // manager is destroyed below.
    mSymptomGenerator.reset();
    // The overlay refers to the manager: it goes first.
    mScanner.reset();
    mServices.symptomManagers.destroySymptomManager(mpAnimal);
}

void JVRTouchReactionController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == JVRMsg::EnableTouchReactions)
    {
        // A message of this type with another payload class leaves the flag as it was. The info
        // has a switch of its own, and update() needs both on.
        if (auto const* const flag = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            mEnabled = flag->getValue();
        }
    }
    else if (type == JVRMsg::ChoosePrimaryBoneTouchTarget)
    {
        mScanner->chooseTouchTarget();
        mScanner->showScannerGUI(true);
    }
    else if (type == JVRMsg::ClearPrimaryBoneTouchTarget)
    {
        mScanner->clearTouchTarget();
        mScanner->showScannerGUI(false);
    }
}

void JVRTouchReactionController::update()
{
    if (mSymptomGenerator)
    {
        // This comes before the enabled test, so the generator keeps running while touch reactions
        // are off.
        mSymptomGenerator->update();
    }
    float const dt = mServices.time.getFrameDeltaInSeconds();
    setActiveTouchZoneAndType();
    if (!mParts.info->getEnabled() || !mEnabled)
    {
        if (mLastZone != 0)
        {
            touchRemoved();
        }
        return;
    }
    updateOffAnimalDelay(dt);
    if (mActiveZone == 0)
    {
        // After a touch, off time counts only once the off-animal delay is over, so the long stop
        // comes about 1.0 + 0.3 = 1.3 seconds after the pointer left. mStopLongSent limits it to
        // one per absence; entering a zone rearms it.
        mOffTime += dt;
        if (mOffTime > kStopLongDelay && !mStopLongSent)
        {
            sendGraphEvent(kEventTouchStopLong, true);
            mStopLongSent = true;
            mFirstTimeEventSent = false;
            mFirstTimeTimer = 0.0f;
        }
        // The stop event takes its body part from mLastZone, so it has to go out before
        // touchRemoved() zeroes that.
        if (mStartZoneEventSent && mLastZone != 0)
        {
            sendStopTouchZoneEvent();
        }
        touchRemoved();
        return;
    }
    mScanner->updateScannerGUI();
    if (mActiveZone != mLastZone)
    {
        touchEnteredNewBodyZone();
    }
    ZKBodyRegionEnum::eBodyRegion const region = mParts.table->getBodyRegionFromIndex(mActiveZone);
    if (region != mCurrentRegion)
    {
        touchEnteredNewBodyRegion();
        mCurrentRegion = region;
    }
    mRegionTimer += dt;
    if (mRegionTimer > kRegionEventPeriod)
    {
        sendRegionEvent();
    }
    // The check comes before this frame's time is added. With frames of 0.04 seconds it sees 0,
    // 0.04, 0.08 and 0.12 in a new zone, so the start event goes out on the fourth frame.
    checkAndSendEvents();
    mZoneTime += dt;
    mCycleTime += dt;
    ZKStringToken const& firstTime = mParts.info->getFirstTimeEvent();
    if (!mFirstTimeEventSent && !firstTime.empty())
    {
        mFirstTimeTimer += dt;
        if (mFirstTimeTimer >= kFirstTimeEventDelay)
        {
            sendGraphEvent(firstTime, true);
            mFirstTimeEventSent = true;
            mFirstTimeTimer = 0.0f;
        }
    }
}

// The lowest slot with a non-zero zone wins: zones 0, 5, 7, 0 give slot 1 and zone 5. With no
// touch the zone is 0, but slot 0 still supplies the type and the point for the scanner.
void JVRTouchReactionController::setActiveTouchZoneAndType()
{
    TouchSlots const& slots = mParts.slots;
    int slot = 0;
    while (slot < kNumTouchSlots && *slots.zones[slot] == 0)
    {
        ++slot;
    }
    bool const touched = slot < kNumTouchSlots;
    slot = touched ? slot : 0;
    mActiveZone = touched ? *slots.zones[slot] : 0;
    mActiveType = *slots.types[slot];
    mScanner->setScanPoint(*slots.positions[slot]);
    mScanner->setMedicalScanner(mActiveType == kMedicalScannerTouchType);
}

// While the timer runs, mLastZone stands in for the missing zone: leaving zone 3 for 0.4 seconds
// keeps 3 active, and no stop event is sent. Past kOffAnimalDelay the done flag lets the 0 through
// and keeps the delay from starting again until a zone is touched.
void JVRTouchReactionController::updateOffAnimalDelay(float dt)
{
    if (mActiveZone == 0 && !mOffAnimalDelayRunning && !mOffAnimalDelayDone)
    {
        mOffAnimalDelayRunning = true;
        mOffAnimalDelayDone = false;
        mOffAnimalDelayTime = 0.0f;
    }
    if (mActiveZone != 0 && mOffAnimalDelayRunning)
    {
        mOffAnimalDelayRunning = false;
        mOffAnimalDelayDone = false;
        mOffAnimalDelayTime = 0.0f;
    }
    if (mOffAnimalDelayRunning)
    {
        mOffAnimalDelayTime += dt;
    }
    if (mActiveZone == 0 && mOffAnimalDelayRunning && mOffAnimalDelayTime > kOffAnimalDelay)
    {
        mOffAnimalDelayRunning = false;
        mOffAnimalDelayDone = true;
        mOffAnimalDelayTime = 0.0f;
    }
    if (mOffAnimalDelayDone && mActiveZone != 0)
    {
        mOffAnimalDelayDone = false;
        mOffAnimalDelayRunning = false;
        mOffAnimalDelayTime = 0.0f;
    }
    if (mOffAnimalDelayRunning)
    {
        mActiveZone = mLastZone;
    }
}

void JVRTouchReactionController::touchEnteredNewBodyZone()
{
    if (mLastZone == 0 && mParts.graph)
    {
        sendGraphEvent(kEventTouchStart, true);
        mFirstTimeEventSent = false;
        mFirstTimeTimer = 0.0f;
        sendInteracting(true);
    }
    // A stop is sent only if the start was: sliding out of zone 3 within 0.1 seconds sends neither
    // for it. This has to precede the change of mLastZone below, which still names the zone being
    // left.
    if (mStartZoneEventSent && mLastZone != 0)
    {
        sendStopTouchZoneEvent();
    }
    mZoneTime = 0.0f;
    mOffTime = 0.0f;
    mStopLongSent = false;
    mLastZone = mActiveZone;
    mStartZoneEventSent = false;
}

void JVRTouchReactionController::touchEnteredNewBodyRegion()
{
    mCycleTime = 0.0f;
    mOffTime = 0.0f;
    mStopLongSent = false;
}

void JVRTouchReactionController::sendRegionEvent()
{
    if (ZKStringToken const* const event = jvrTouchRegionEvent(mParts.table->getBodyRegionFromIndex(mActiveZone)))
    {
        sendGraphEvent(*event, false);
    }
    mRegionTimer = 0.0f;
}

void JVRTouchReactionController::checkAndSendEvents()
{
    if (mZoneTime > kStartZoneEventDelay && !mStartZoneEventSent)
    {
        sendStartTouchZoneEvent();
        mStartZoneEventSent = true;
    }
    // The limit is read through a pointer, so a change of the variable takes effect in mid-cycle.
    // Time beyond the limit is dropped, not carried into the next cycle.
    if (mCycleTime > *mParts.pettingCycleTime)
    {
        mCycleTime = 0.0f;
        mHandler.dispatchTargetedMessage(mEntity.getGUID(), ZKUMessage(ZKAMsg::PettingCycleComplete));
    }
}

void JVRTouchReactionController::sendStartTouchZoneEvent()
{
    ZKStringToken const& bodyPart = mParts.table->getNameFromIndex(mActiveZone);
    sendZoneEvent(mParts.info->getEventPrefixStartTouch(), bodyPart);
    if (mServices.reports != nullptr)
    {
        ZKString what;
        what.printf("touched %s", bodyPart.getStr().c_str());
        jvrReportAI(mServices.reports, mEntity, what.c_str());
    }
    if (mMessageMap)
    {
        mMessageMap->setProperty(kStringTokenValueToken, bodyPart, kAllocBucketGeneral);
        mHandler.dispatchMessage(ZKPropertyMapMessage(JVRMsg::PlayerTouchAtZone, mMessageMap));
    }
}

void JVRTouchReactionController::sendStopTouchZoneEvent()
{
    sendZoneEvent(mParts.info->getEventPrefixStopTouch(), mParts.table->getNameFromIndex(mLastZone));
}

// A zone the table does not name has no body part to send an event for: a bare prefix would name none.
void JVRTouchReactionController::sendZoneEvent(ZKStringToken const& prefix, ZKStringToken const& bodyPart)
{
    if (bodyPart.empty())
    {
        return;
    }
    unsigned long const prefixLength = prefix.length();
    unsigned long const partLength = bodyPart.length();
    // The sum must stay below the capacity to leave a byte for the terminator: with 256, a joined
    // name of 255 characters fits and one of 256 is refused.
    if (prefixLength + partLength >= kEventNameCapacity)
    {
        ZKString text;
        IZKEntity const* const animal = mEntity.getConst();
        text.printf("Touch reactions of %s: the event \"%s\" + \"%s\" is longer than %lu characters; not sent",
                    animal != nullptr ? animal->getName().getStr().c_str() : "?", prefix.getStr().c_str(),
                    bodyPart.getStr().c_str(), kEventNameCapacity - 1);
        mServices.errors.report(text.c_str());
        return;
    }
    // Neither copy brings a terminator: a prefix of 6 and a part of 4 fill bytes 0 to 9, and the
    // zero goes to index 10.
    std::memcpy(mEventName, prefix.getStr().c_str(), prefixLength);
    std::memcpy(mEventName + prefixLength, bodyPart.getStr().c_str(), partLength);
    mEventName[prefixLength + partLength] = '\0';
    sendGraphEvent(ZKStringToken(mEventName), false);
}

void JVRTouchReactionController::sendGraphEvent(ZKStringToken const& name, bool reported)
{
    if (mParts.graph)
    {
        mParts.graph->addEvent(name);
    }
    if (reported && mServices.reports != nullptr)
    {
        ZKString what;
        what.printf("graph event %s", name.getStr().c_str());
        jvrReportAI(mServices.reports, mEntity, what.c_str());
    }
}

void JVRTouchReactionController::sendInteracting(bool touching)
{
    mHandler.dispatchMessage(
        ZKUEntityHandleMessage(JVRMsg::PlayerIsInteractingWithEntity, touching ? mEntity : ZKEntityHandle()));
}

// update() calls this on each enabled frame without an active zone, so sending depends on
// mLastZone: only the first call of an absence finds it non-zero.
void JVRTouchReactionController::touchRemoved()
{
    if (mLastZone != 0 && mParts.graph)
    {
        sendInteracting(false);
        sendGraphEvent(kEventTouchStop, true);
    }
    mLastZone = 0;
    mZoneTime = 0.0f;
    mCycleTime = 0.0f;
    mCurrentRegion = ZKBodyRegionEnum::kBodyRegion_None;
}
