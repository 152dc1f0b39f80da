/*
 * Receives messages for one animal and acts on them at once, so nothing is left for a per-frame
 * update. Attention events and tool messages meet in respondToAttentionEvent, which finds the
 * reaction key, announces it if tracked and runs it. Completion messages work in two steps: a
 * setup message stores what should follow, and the matching complete message sends or runs it. The
 * behaviour graph is optional, and without it completions and slides have no effect.
 */
#include "ai/JVRAttentionEventReactionController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRAttentionEventToReactionMapper.h"
#include "ai/JVRMessageValue.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"

namespace
{
// Events can be mapped to this key like any other, but respondToAttentionEvent never treats it as
// tracked, even when the list holds it.
ZKIdentifier const kJVRReactionNone(ZKStringToken("NoReaction"));
// Sent when a reaction completes and no follow-up was set up.
ZKStringToken const kJVRReactionIdleEvent("Idle");
ZKStringToken const kJVRReactionSlideEvent("Slide");
constexpr eAllocBucket kJVRReactionFilterBucket = static_cast<eAllocBucket>(49);
constexpr eAllocBucket kJVRReactionValueBucket = static_cast<eAllocBucket>(4);

// Gives an empty token for a message of another class, which callers treat as no reaction or no
// pending event.
ZKStringToken jvrReactionToken(ZKUMessage const& message)
{
    auto const* const token = dynamic_cast<ZKUStringTokenMessage const*>(&message);
    return token != nullptr ? token->getValue() : ZKStringToken();
}
} // namespace

// Takes the raw reactions and mapper from parts into unique pointers, so one Parts value must not
// be given to a second controller.
JVRAttentionEventReactionController::JVRAttentionEventReactionController(IZKUMessageHandler& bus, unsigned int id,
                                                                         ZKEntityHandle const& entity,
                                                                         Parts const& parts,
                                                                         ISALReportWriter* reports)
    : ZKController(bus, id), mBus(bus), mEntity(entity), mReactions(parts.reactions),
      mBaseMapper(parts.baseMapper), mTracked(parts.tracked), mpReports(reports)
{
    // An entity that does not resolve, or has no behaviour component, leaves mGraph null; it is
    // not looked up again later.
    if (IZKEntity const* const animal = mEntity.getConst())
    {
        if (auto const* const graph =
                animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken))
        {
            mGraph = *graph;
        }
    }
    unsigned int const guid = mEntity.getGUID();
    // Addressed to this animal's GUID.
    for (unsigned int const type :
         {ZKAMsg::TriggerReaction, ZKAMsg::AttentionEventGenerated, JVRMsg::PushAttentionEventFilter,
          JVRMsg::PopAttentionEventFilter, ZKAMsg::SetupReactionCompleteEvent, ZKAMsg::ClearReactionCompleteEvent,
          ZKAMsg::LockReactionCompleteEvent, ZKAMsg::UnlockReactionCompleteEvent, ZKAMsg::ReactionComplete,
          ZKAMsg::PoseChangeComplete, ZKAMsg::SetupPoseChangeCompleteEvent, ZKAMsg::ClearPoseChangeCompleteEvent,
          ZKAMsg::RolloverComplete, ZKAMsg::SetupRolloverCompleteEvent, ZKAMsg::ClearRolloverCompleteEvent,
          ZKAMsg::AnimalOnSlide, JVRMsg::SleepToolActivated})
    {
        bus.subscribeToTargetedMessage(guid, type, &getListener());
    }
    // Subscribed without a GUID, so one use of a tool reaches each controller that listens.
    for (unsigned int const type :
         {JVRMsg::AnimalCallerActivated, JVRMsg::AnimalRepellentActivated, JVRMsg::PoopVacActivated,
          JVRMsg::BottleActivated, JVRMsg::BottleDeactivated, ZKUMsg::PointerActivated})
    {
        bus.subscribeToMessage(type, &getListener());
    }
}

// Defined here because the header only forward-declares the mapper, and the unique pointers need
// its full type to delete it.
JVRAttentionEventReactionController::~JVRAttentionEventReactionController() = default;

// Asks the newest filter first, and a filter without a valid key for the event passes it down.
// With filter A pushed before B, the order is B, A, base mapper. If B has a wildcard key, the
// events B does not name are answered by that key and never reach A.
ZKIdentifier JVRAttentionEventReactionController::findReactionKey(Event event) const
{
    for (auto filter = mFilters.rbegin(); filter != mFilters.rend(); ++filter)
    {
        if (*filter != nullptr && (*filter)->getReactionKey(event).isValid())
        {
            return (*filter)->getReactionKey(event);
        }
    }
    return mBaseMapper != nullptr ? mBaseMapper->getReactionKey(event) : ZKIdentifier();
}

bool JVRAttentionEventReactionController::isTrackedReaction(ZKIdentifier const& key) const
{
    if (!mTracked)
    {
        return false;
    }
    for (PropertyTypeValuePair const& element : *mTracked)
    {
        if (static_cast<ZKIdentifier>(*element.value) == key)
        {
            return true;
        }
    }
    return false;
}

// Writes into the payload itself, so the event's own map carries the added entries afterwards.
void JVRAttentionEventReactionController::sendTracking(ZKURefCountedPtr<IZKPropertyMap> const& payload)
{
    IZKPropertyMap& data = *payload;
    ZKEntityHandle first = data.getPropertyConst<ZKEntityHandle>(kFirstEntityToken, ZKEntityHandle::Null);
    ZKEntityHandle initiator = data.getPropertyConst<ZKEntityHandle>(kInitiatorToken, ZKEntityHandle::Null);
    // The first entity has priority over the initiator; when neither resolves, the payload's GUID
    // entry stays as it came.
    if (first.getConst() != nullptr)
    {
        data.setProperty(kGUIDToken, first.getGUID(), kJVRReactionValueBucket);
    }
    else if (initiator.getConst() != nullptr)
    {
        data.setProperty(kGUIDToken, initiator.getGUID(), kJVRReactionValueBucket);
    }
    ZKEntityHandle second = data.getPropertyConst<ZKEntityHandle>(kSecondEntityToken, ZKEntityHandle::Null);
    if (IZKEntity const* const other = second.getConst())
    {
        data.setProperty(kAssociatedEntityTypeToken,
                         other->getPropertyConst<ZKUnicodeString>(kAssociatedEntityTypeToken, ZKUnicodeString()),
                         kJVRReactionValueBucket);
    }
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TrackedBehavior, payload));
}

void JVRAttentionEventReactionController::respondToAttentionEvent(Event event,
                                                                  ZKURefCountedPtr<IZKPropertyMap> const& data)
{
    ZKIdentifier const key = findReactionKey(event);
    // Tool messages pass no data, so their reactions run but are never announced.
    bool const tracked = data && key.isValid() && key != kJVRReactionNone && isTrackedReaction(key);
    // The announcement is dispatched before the reaction runs, not after it.
    if (tracked)
    {
        sendTracking(data);
    }
    runReaction(key, tracked);
}

void JVRAttentionEventReactionController::runReaction(ZKIdentifier const& key, bool tracked)
{
    if (!key.isValid() || mReactions == nullptr)
    {
        return;
    }
    // Only registered keys are reported; execute is still called for the others.
    if (mReactions->contains(key))
    {
        ZKString line;
        line.printf("reaction %s%s", key.getToken().getStr().c_str(), tracked ? " (tracked)" : "");
        jvrReportAI(mpReports, mEntity, line.c_str());
    }
    mReactions->execute(key);
}

void JVRAttentionEventReactionController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::TriggerReaction)
    {
        // A direct trigger bypasses the filters and the tracking.
        runReaction(ZKIdentifier(jvrReactionToken(message)), false);
    }
    else if (type == ZKAMsg::AttentionEventGenerated)
    {
        ZKURefCountedPtr<IZKPropertyMap> const data =
            message.isPropertyMapMessage() ? static_cast<ZKPropertyMapMessage const&>(message).getVal() : nullptr;
        // An event without a type is ignored rather than read as the null event.
        Event const* const event = data ? data->getPropertyPointerConst<Event>(kAttentionEventTypeToken) : nullptr;
        if (event != nullptr)
        {
            respondToAttentionEvent(*event, data);
        }
    }
    else if (type == JVRMsg::PushAttentionEventFilter)
    {
        pushFilter(message);
    }
    else if (type == JVRMsg::PopAttentionEventFilter)
    {
        popFilter();
    }
    else if (!processReactionCompletion(type, message) && !processGraphEvents(type, message))
    {
        // Reached when neither completion nor graph handling claimed the type, as each returns
        // true for a type it knows.
        processToolMessages(type);
    }
}

bool JVRAttentionEventReactionController::processReactionCompletion(unsigned int type, ZKUMessage const& message)
{
    if (type == ZKAMsg::SetupReactionCompleteEvent)
    {
        setupReactionComplete(message);
    }
    else if (type == ZKAMsg::ClearReactionCompleteEvent)
    {
        // A locked follow-up survives a clear; unlocking is what drops it.
        if (!mLocked)
        {
            clearReactionComplete();
        }
    }
    else if (type == ZKAMsg::LockReactionCompleteEvent)
    {
        mLocked = true;
    }
    else if (type == ZKAMsg::UnlockReactionCompleteEvent)
    {
        mLocked = false;
        clearReactionComplete();
    }
    else if (type == ZKAMsg::ReactionComplete)
    {
        handleReactionComplete();
    }
    else
    {
        return false;
    }
    return true;
}

// Pose changes and rollovers each keep one pending event. A new setup replaces it, and the
// reaction lock has no influence on it.
bool JVRAttentionEventReactionController::processGraphEvents(unsigned int type, ZKUMessage const& message)
{
    if (type == ZKAMsg::PoseChangeComplete)
    {
        sendPendingGraphEvent(mPoseChangeCompleteEvent);
    }
    else if (type == ZKAMsg::SetupPoseChangeCompleteEvent)
    {
        mPoseChangeCompleteEvent = jvrReactionToken(message);
    }
    else if (type == ZKAMsg::ClearPoseChangeCompleteEvent)
    {
        mPoseChangeCompleteEvent = ZKStringToken();
    }
    else if (type == ZKAMsg::RolloverComplete)
    {
        sendPendingGraphEvent(mRolloverCompleteEvent);
    }
    else if (type == ZKAMsg::SetupRolloverCompleteEvent)
    {
        mRolloverCompleteEvent = jvrReactionToken(message);
    }
    else if (type == ZKAMsg::ClearRolloverCompleteEvent)
    {
        mRolloverCompleteEvent = ZKStringToken();
    }
    else
    {
        return false;
    }
    return true;
}

bool JVRAttentionEventReactionController::processToolMessages(unsigned int type)
{
    using namespace ZKAttentionEventTypes;
    if (type == JVRMsg::AnimalCallerActivated)
    {
        respondToAttentionEvent(kPlayerCallingMeEvent);
    }
    else if (type == JVRMsg::AnimalRepellentActivated || type == JVRMsg::PoopVacActivated)
    {
        respondToAttentionEvent(kPlayerScaringMeBadlyEvent);
    }
    else if (type == JVRMsg::SleepToolActivated)
    {
        respondToAttentionEvent(kPlayerHypnotizingMeEvent);
    }
    else if (type == JVRMsg::BottleActivated)
    {
        respondToAttentionEvent(kPlayerBottleFeedingMeEvent);
    }
    else if (type == JVRMsg::BottleDeactivated)
    {
        respondToAttentionEvent(kPlayerNotBottleFeedingMeEvent);
    }
    else if (type == ZKUMsg::PointerActivated)
    {
        respondToAttentionEvent(kPlayerPlayingWithMeEvent);
    }
    else if (type == ZKAMsg::AnimalOnSlide)
    {
        if (mGraph)
        {
            // The setup reaction runs before the slide event reaches the graph, and both are left
            // out when there is no graph.
            respondToAttentionEvent(kSetupReactionEvent);
            mGraph->addEvent(kJVRReactionSlideEvent);
        }
    }
    else
    {
        return false;
    }
    return true;
}

void JVRAttentionEventReactionController::pushFilter(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = JVRMessageValue::mapOf(message);
    ZKURefCountedPtr<IZKPropertyVector> const responses =
        map != nullptr ? map->getPropertyVector(kAttentionEventToResponseMapToken) : nullptr;
    // A filter without a map still takes its place on the stack, so pushes and pops stay paired.
    mFilters.emplace_back(responses ? JVRAttentionEventToReactionMapper::create(*responses, kJVRReactionFilterBucket)
                                    : nullptr);
}

void JVRAttentionEventReactionController::popFilter()
{
    // A pop without a matching push does nothing.
    if (!mFilters.empty())
    {
        mFilters.pop_back();
    }
}

void JVRAttentionEventReactionController::setupReactionComplete(ZKUMessage const& message)
{
    // While locked, the first follow-up stays and later ones are refused. Lock, set A, set B
    // therefore leaves A; an empty pair can still be filled.
    if (mLocked && (!mReactionCompleteEvent.empty() || !mReactionCompleteReaction.empty()))
    {
        return;
    }
    // A message without a map leaves both tokens empty, the same as a clear.
    IZKPropertyMap const* const map = JVRMessageValue::mapOf(message);
    mReactionCompleteReaction = map != nullptr ? map->getStringToken(kResponseKeyToken, ZKStringToken()) : ZKStringToken();
    mReactionCompleteEvent =
        map != nullptr ? map->getStringToken(kStringTokenValueToken, ZKStringToken()) : ZKStringToken();
}

void JVRAttentionEventReactionController::clearReactionComplete()
{
    mReactionCompleteEvent = ZKStringToken();
    mReactionCompleteReaction = ZKStringToken();
}

void JVRAttentionEventReactionController::handleReactionComplete()
{
    if (!mGraph)
    {
        return;
    }
    // A stored reaction takes precedence over a stored event, which is then not sent.
    if (!mReactionCompleteReaction.empty())
    {
        runReaction(ZKIdentifier(mReactionCompleteReaction), false);
    }
    else
    {
        mGraph->addEvent(mReactionCompleteEvent.empty() ? kJVRReactionIdleEvent : mReactionCompleteEvent);
    }
    // Under the lock the follow-up is kept, so it happens again at each completion until the
    // unlock.
    if (!mLocked)
    {
        clearReactionComplete();
    }
}

// Taken by reference so that the caller's member is emptied after sending; a second completion
// without a new setup sends nothing.
void JVRAttentionEventReactionController::sendPendingGraphEvent(ZKStringToken& event)
{
    if (mGraph && !event.empty())
    {
        mGraph->addEvent(event);
        event = ZKStringToken();
    }
}
