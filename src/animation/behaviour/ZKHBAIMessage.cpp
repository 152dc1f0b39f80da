/*
 * Looks a token up in a fixed table and sends the message its row names. apply finds the row, send
 * chooses the form of the message from the row's payload, and sendMap handles the payloads that
 * need a property map. Messages without a payload go to one entity or to everyone by the row's
 * flag; integer and boolean ones go to the entity's GUID, and property maps go to everyone.
 */
#include "animation/behaviour/ZKHBAIMessage.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <array>

// Each row gives a token, the address of a message id, a payload and a broadcast flag. send reads
// the flag only for kNone; on the map rows it merely agrees with what sendMap does anyway, so
// clearing it there would change nothing. Two rows may share a message and differ in payload, as
// HeadlookOff and HeadlookOn do.
ZKHBAIMessage::Row const ZKHBAIMessage::sRows[] = {
    {"ExitGrooming", &ZKAMsg::ExitGrooming, kNone, false},
    {"CacheFoodInfo", &ZKAMsg::CacheFoodInfo, kNone, false},
    {"FoodEaten", &ZKAMsg::FoodAboutToBeEaten, kNone, false},
    {"GrabAtFood", &ZKAMsg::CheckAttachFood, kNone, false},
    {"PickUpFood", &ZKAMsg::PickUpFood, kNone, false},
    {"EntityClean", &ZKAMsg::SetEntityDirtLevel, kIntZero, false},
    {"HeadlookOff", &ZKAMsg::EnableAttentionTargetTracking, kBoolFalse, false},
    {"HeadlookOn", &ZKAMsg::EnableAttentionTargetTracking, kBoolTrue, false},
    {"EnterAlign", &ZKAMsg::MarkInAlign, kNone, false},
    {"HeadlookDisable", &ZKAMsg::HeadlookDisable, kNone, false},
    {"HeadlookEnable", &ZKAMsg::HeadlookEnable, kNone, false},
    {"ReactionComplete", &ZKAMsg::ReactionComplete, kNone, false},
    {"PoseChangeComplete", &ZKAMsg::PoseChangeComplete, kNone, false},
    {"RolloverComplete", &ZKAMsg::RolloverComplete, kNone, false},
    {"LookAtPlayer", &ZKAMsg::LookAtPlayer, kNone, false},
    {"ClearHeadlook", &ZKAMsg::ClearHeadlook, kNone, false},
    {"TransitionOutOfRange", &ZKAMsg::TransitionOutOfRange, kNone, false},
    {"TransitionStand", &ZKAMsg::TransitionStand, kNone, false},
    {"TransitionSwim", &ZKAMsg::TransitionSwim, kNone, false},
    {"PathComplete", &ZKAMsg::PathComplete, kNone, false},
    {"TriggerAnimalScare", &ZKAMsg::TriggerAnimalScare, kNone, false},
    {"DisableAllEvents", &ZKAMsg::DisableAllBehaviorEvents, kNone, false},
    {"EnableAllEvents", &ZKAMsg::EnableAllBehaviorEvents, kNone, false},
    {"SpawnStolenEntity", &ZKAMsg::SpawnStolenEntity, kNone, false},
    {"SpawnOfferedEntity", &ZKAMsg::SpawnOfferedEntity, kNone, false},
    {"SpawnPoopEntity", &ZKAMsg::SpawnPoopEntity, kNone, false},
    {"MMInitiateCameraEvent", &ZKAMsg::MMInitiateCamera, kNone, true},
    {"ActiveState", &ZKAMsg::ActiveBehaviorState, kNone, false},
    {"InactiveState", &ZKAMsg::InactiveBehaviorState, kNone, false},
    {"ReadyState", &ZKAMsg::ReadyBehaviorState, kNone, false},
    {"BigRoar", &ZKAMsg::GeneratedBigRoar, kNone, false},
    {"TriggerClick", &ZKAMsg::AnimalTriggerClick, kNone, false},
    {"TriggerObjectReaction", &ZKAMsg::TriggerObjectReaction, kFirstEntity, true},
    {"TriggerObjectInteraction", &ZKAMsg::TriggerObjectInteraction, kFirstEntity, true},
    {"MagicMomentEnd", &ZKAMsg::MagicMomentEnd, kNone, false},
    {"BeginEatingPerformance", &ZKAMsg::BeginEatingPerformance, kNone, false},
    {"FeederGoingUp", &ZKAMsg::BroadcastDynamicBoolVarChange, kFeederUp, true},
    {"FeederGoingDown", &ZKAMsg::BroadcastDynamicBoolVarChange, kFeederDown, true},
    {"ShakeToy", &ZKAMsg::AnimalShakingToy, kNone, false},
};

ZKHBAIMessage::ZKHBAIMessage(IZKUMessageHandler& handler, ZKPropertyMapFactory const& maps)
    : mHandler(handler), mMaps(maps)
{
}

bool ZKHBAIMessage::apply(ZKStringToken const& token, ZKEntityHandle const& entity) const
{
    constexpr std::size_t rows = sizeof(sRows) / sizeof(sRows[0]);
    // The table's tokens, made once: a token is cheap to compare, not to make.
    static std::array<ZKStringToken, rows> const sTokens = [] {
        // Runs on the first call of apply only, and the language makes other threads wait until it
        // is done. The tokens keep the order of sRows, so one index serves both arrays.
        std::array<ZKStringToken, rows> tokens;
        for (std::size_t i = 0; i < rows; ++i)
        {
            tokens[i] = ZKStringToken(sRows[i].token);
        }
        return tokens;
    }();
    for (std::size_t i = 0; i < rows; ++i)
    {
        if (token == sTokens[i])
        {
            // The first match wins, so a second row with the same token would never be reached.
            send(sRows[i], entity);
            return true;
        }
    }
    return false;
}

void ZKHBAIMessage::send(Row const& row, ZKEntityHandle const& entity) const
{
    unsigned int const type = *row.message;
    switch (row.payload)
    {
    case kNone:
        if (row.broadcast)
        {
            mHandler.dispatchMessage(ZKUMessage(type));
        }
        else
        {
            mHandler.dispatchTargetedMessage(entity.getGUID(), ZKUMessage(type));
        }
        break;
    case kIntZero:
        mHandler.dispatchTargetedMessage(entity.getGUID(), ZKUIntMessage(type, 0));
        break;
    case kBoolFalse:
    case kBoolTrue:
        // One call serves both cases: the comparison is true for kBoolTrue rows and false for
        // kBoolFalse rows.
        mHandler.dispatchTargetedMessage(entity.getGUID(), ZKUBoolMessage(type, row.payload == kBoolTrue));
        break;
    default:
        // kFirstEntity, kFeederUp and kFeederDown arrive here. A payload added to the enum without
        // its own case would too, and sendMap would treat it as a feeder row.
        sendMap(row, entity);
        break;
    }
}

void ZKHBAIMessage::sendMap(Row const& row, ZKEntityHandle const& entity) const
{
    ZKURefCountedPtr<IZKPropertyMap> const map(mMaps.createPropertyMap(kAllocBucketMaps));
    if (!map)
    {
        // No map means no payload to carry, so the message is dropped.
        return;
    }
    if (row.payload == kFirstEntity)
    {
        map->setProperty(kFirstEntityToken, entity, kAllocBucketValues);
    }
    else
    {
        // The map names a variable and its new value: FeederGoingUp sends FeederIsUp with true,
        // FeederGoingDown sends it with false.
        map->setProperty(kVarToSetToken, ZKPropertyKey(ZKStringToken("FeederIsUp")), kAllocBucketValues);
        map->setProperty(kVarValueBoolToken, row.payload == kFeederUp, kAllocBucketValues);
    }
    // Only a kFirstEntity map holds the entity; a feeder map goes out without it.
    mHandler.dispatchMessage(ZKPropertyMapMessage(*row.message, map));
}
