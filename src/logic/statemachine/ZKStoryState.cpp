/*
 * Runs one state of a story from its property map. On entering, it subscribes to the message types
 * that can lead on and sends the enter events. A matching message is turned into a state ID, and
 * the parent story makes the switch, which calls onExit here and onEnter on the next state. Events
 * are built from their descriptions on each send and can be filled from the story's dynamic data.
 * A jump is itself a message, "GoToStoryState", and must carry the story's ID, because states of
 * other stories may listen for the same type.
 */
#include "logic/statemachine/ZKStoryState.h"

#include "core/message/IZKUMessageFactory.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "logic/statemachine/IZKStory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"

namespace
{
constexpr eAllocBucket kAllocBucketStoryMessages = static_cast<eAllocBucket>(5);
ZKStringToken const kDefaultAction("default");

template <class T> T const* valueOf(PropertyTypeValuePair const& element)
{
    return element.value != nullptr ? element.value->tryGet<T>() : nullptr;
}

// Null when the value is missing, is no map or holds an empty pointer, so callers need only one
// test.
IZKPropertyMap const* mapOf(PropertyTypeValuePair const& element)
{
    auto const* const map = valueOf<ZKURefCountedPtr<IZKPropertyMap>>(element);
    return map != nullptr ? map->get() : nullptr;
}

// Returns 0 when the pair's first value is no token; forEachNextMessageType takes 0 as no type and
// skips it.
unsigned int typeIdOf(IZKPropertyPair const& pair)
{
    ZKStringToken const* const name =
        pair.first() != nullptr ? pair.first()->tryGet<ZKStringToken>() : nullptr;
    return name != nullptr ? ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(*name) : 0;
}

// Copies exactly the listed keys that the dynamic data holds; a non-empty "NextStoryID" among them
// also names the story the message is for.
void copyDynamicData(IZKPropertyVector const& keys, IZKPropertyMap const& dynamicData, IZKPropertyMap& target)
{
    for (PropertyTypeValuePair const& element : keys)
    {
        ZKPropertyKey const* const key = valueOf<ZKPropertyKey>(element);
        if (key == nullptr || !dynamicData[*key].isNotEqual(ZKPropertyValue::getNullProperty()))
        {
            continue;
        }
        target.addProperty(*key, ZKPropertyValueFactory::private_create_calledFromMacro(
                                     kAllocBucketStoryMessages, dynamicData[*key]));
        ZKStringToken const* const next =
            dynamicData.getPropertyPointerConst<ZKStringToken>(kNextStoryIDToken);
        if (*key == kNextStoryIDToken && next != nullptr && !next->empty())
        {
            // With "NextStoryID" listed and set to "B", the target gets both "NextStoryID" and
            // "StoryID" as "B", and dispatchStoryEvents then leaves that ID in place.
            target.setProperty(kStoryIDToken, *next, kAllocBucketStoryMessages);
        }
    }
}
} // namespace

ZKStoryState::ZKStoryState(IZKUMessageHandler& handler, IZKUMessageFactory& messageFactory,
                           ZKURefCountedConstPtr<IZKPropertyMap> stateMap)
    : IZKStoryState(handler), mMessageFactory(messageFactory), mMap(std::move(stateMap))
{
}

ZKStoryState::~ZKStoryState() = default;

// A map without the key gives kInvalidID, to which processMessage never switches.
unsigned int ZKStoryState::getID() const
{
    return mMap->getUnsignedInt(kStoryStateIDToken, kInvalidID);
}

template <class Call> void ZKStoryState::forEachNextMessageType(Call const& call) const
{
    ZKURefCountedPtr<IZKPropertyVector> const pairs = mMap->getPropertyVector(kNextStateIDsToken, nullptr);
    if (!pairs)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *pairs)
    {
        auto const* const pair = valueOf<ZKURefCountedPtr<IZKPropertyPair>>(element);
        if (unsigned int const type = pair != nullptr && *pair ? typeIdOf(**pair) : 0; type != 0)
        {
            call(type);
        }
    }
}

void ZKStoryState::onEnter()
{
    // Subscribed before sending, so that a reply given while the enter events go out is not
    // missed.
    forEachNextMessageType([this](unsigned int type) { getMessageHandler().subscribeToMessage(type, this); });
    dispatchStoryEvents(mMap->getPropertyVector(kOnEnterEventsToken, nullptr),
                        mStory != nullptr ? mStory->getDynamicEventData() : nullptr, true);
}

void ZKStoryState::onExit()
{
    // Unsubscribed first, so that the state's own exit events do not trigger another switch from
    // here.
    forEachNextMessageType([this](unsigned int type)
                           { getMessageHandler().unsubscribeToMessage(type, this); });
    dispatchStoryEvents(mMap->getPropertyVector(kOnExitEventsToken, nullptr),
                        mStory != nullptr ? mStory->getDynamicEventData() : nullptr, false);
}

// Sends the events in list order, skipping an entry without a description or one the factory gives
// no message for. The entering flag decides whether a jump is queued or dropped.
void ZKStoryState::dispatchStoryEvents(ZKURefCountedPtr<IZKPropertyVector> const& events,
                                       ZKURefCountedPtr<IZKPropertyMap> const& dynamicData, bool entering)
{
    if (!events)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *events)
    {
        IZKPropertyMap const* const event = mapOf(element);
        ZKURefCountedConstPtr<IZKPropertyMap> const description =
            event != nullptr ? event->getPropertyMapConst(kMessageDescriptionToken, nullptr) : nullptr;
        ZKUMessage* message = description ? mMessageFactory.createMessage(*description) : nullptr;
        if (message == nullptr)
        {
            continue;
        }
        // The factory shares the description's payload map; what is added below must not stay in
        // the story file's data for the next send.
        auto* mapMessage = dynamic_cast<ZKPropertyMapMessage*>(message);
        if (mapMessage != nullptr)
        {
            ZKUMessage* const own = mapMessage->clone();
            // The clone takes the place of the factory's message, which is deleted even when
            // cloning gives null and the event is skipped.
            delete message;
            message = own;
            mapMessage = static_cast<ZKPropertyMapMessage*>(own);
            if (message == nullptr)
            {
                continue;
            }
        }
        ZKURefCountedPtr<IZKPropertyMap> const payload =
            mapMessage != nullptr ? mapMessage->getVal() : nullptr;
        // The event cannot be null here, since the message was built from its description.
        ZKURefCountedPtr<IZKPropertyVector> const keys = event->getPropertyVector(kDynamicDataToken, nullptr);
        if (payload && keys && keys->size() > 0 && dynamicData)
        {
            copyDynamicData(*keys, *dynamicData, *payload);
        }
        if (message->getTypeId() != ZKAMsg::GoToStoryState)
        {
            ZKURefCountedPtr<ZKUMessage> const held(message);
            getMessageHandler().dispatchMessage(*held);
        }
        else if (entering)
        {
            // nextStateFor rejects a jump without its story's ID, so the parent's is filled in. An
            // ID already present, such as one set by copyDynamicData, stays and directs the jump
            // to that story.
            if (payload && !(*payload)[kStoryIDToken].isNotEqual(ZKPropertyValue::getNullProperty()) &&
                mStory != nullptr)
            {
                payload->setProperty(kStoryIDToken, mStory->getID(), kAllocBucketStoryMessages);
            }
            // Queued, not dispatched: an immediate jump could run onExit while this loop is still
            // sending the enter events.
            getMessageHandler().enqueueMessage(message);
        }
        else
        {
            // The story is already leaving this state, so a jump sent now would compete with that
            // change.
            delete message;
        }
    }
}

// The first pair for the message's type alone decides, and the action picks among its choices. If
// "GoToStoryState" offers "default" to state 2 and "win" to state 7, a payload with "win" gives 7,
// one without an action gives 2, and one with "lose" gives kInvalidID.
unsigned int ZKStoryState::nextStateFor(ZKUMessage const& message) const
{
    ZKURefCountedPtr<IZKPropertyVector> const pairs = mMap->getPropertyVector(kNextStateIDsToken, nullptr);
    if (!pairs)
    {
        return kInvalidID;
    }
    for (PropertyTypeValuePair const& element : *pairs)
    {
        auto const* const pair = valueOf<ZKURefCountedPtr<IZKPropertyPair>>(element);
        if (pair == nullptr || !*pair || typeIdOf(**pair) != message.getTypeId())
        {
            continue;
        }
        ZKStringToken action = kDefaultAction;
        if (message.getTypeId() == ZKAMsg::GoToStoryState)
        {
            auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
            ZKURefCountedPtr<IZKPropertyMap> const payload =
                mapMessage != nullptr ? mapMessage->getVal() : nullptr;
            ZKStringToken const* const story =
                payload ? payload->getPropertyPointerConst<ZKStringToken>(kStoryIDToken) : nullptr;
            // The subscription is by type only, so jumps meant for other stories arrive here too
            // and are turned away by their ID.
            if (mStory == nullptr || story == nullptr || *story != mStory->getID())
            {
                return kInvalidID;
            }
            if (ZKStringToken const* const named =
                    payload->getPropertyPointerConst<ZKStringToken>(kStoryStateActionToken))
            {
                action = *named;
            }
        }
        ZKPropertyValue const* const second = (*pair)->second();
        auto const* const choices =
            second != nullptr ? second->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
        if (choices == nullptr || !*choices)
        {
            return kInvalidID;
        }
        unsigned int next = kInvalidID;
        for (PropertyTypeValuePair const& choice : **choices)
        {
            IZKPropertyMap const* const map = mapOf(choice);
            if (map != nullptr && map->getStringToken(kStoryStateActionToken, ZKStringToken()) == action)
            {
                // The loop goes on after a match, so the last of several choices for one action
                // wins: states 3 and 5 give 5.
                next = map->getUnsignedInt(kStoryStateIDToken, kInvalidID);
            }
        }
        return next;
    }
    return kInvalidID;
}

void ZKStoryState::processMessage(ZKUMessage const& message)
{
    if (unsigned int const next = nextStateFor(message); next != kInvalidID && mStory != nullptr)
    {
        // ZKStory runs this state's onExit during the call, and ignores the call when the ID is
        // that of the current state.
        mStory->activateStoryState(next);
    }
}
