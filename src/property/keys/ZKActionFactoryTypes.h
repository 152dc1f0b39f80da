/*
 * Numbers the action types and declares the traits that tie those numbers to their text names. The
 * enumeration is unscoped, so the namespace is what keeps its enumerators out of the global scope.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The actions an action factory can build.
namespace ZKActionFactoryTypes
{
enum eFactoryTypes : int
{
    // The values are written out and run without a gap from 0 to 36, so moving a line does not
    // renumber the others; the next free value is 37.
    kNullAction = 0,
    kSetDynamicBool = 1,
    kSetDynamicFloat = 2,
    kSetDynamicString = 3,
    kSetHavokFloat = 4,
    kSetHavokInt = 5,
    kSetHavokBool = 6,
    kSetPerceptionInfoTimeSinceMouseOver = 7,
    kSendHavokEvent = 8,
    kSendMessage = 9,
    kSendInteractionMessage = 10,
    kSendTargetedMessage = 11,
    kSendAttentionEvent = 12,
    kSetPerceptionInfoIncomingObject = 13,
    kSetPerceptionInfoEngaged = 14,
    kSetPerceptionInfoRandomNumber = 15,
    kSetPerceptionInfoPeekDirectionAction = 16,
    kSetPerceptionInfoActivationCount = 17,
    kSetPerceptionInfoHidePointEvalTimeAction = 18,
    kSetMovementInfo = 19,
    kSetTouchingReaction = 20,
    kAddCollisionMessage = 21,
    kRemoveCollisionMessage = 22,
    kHavokFloatWaveInterpolator = 23,
    kFloatInterpolationPropertyUpdater = 24,
    kFloatScalerPropertyUpdater = 25,
    kFloatRangedInterpolationPropertyUpdater = 26,
    kTriggerReactionAction = 27,
    kSendEarnedHeartsMessage = 28,
    kSendPerformanceEvent = 29,
    kSendMessageWithPerceivedEntity = 30,
    kActionGroup = 31,
    kSendTargetedMessageFromGameState = 32,
    kEntityWobble = 33,
    kPerceptionInfoSendTargetedMessage = 34,
    kTrackedBehavior = 35,
    kControllerActionAdapter = 36,
};
}

// These specializations stand outside the namespace because they belong to the global
// ZKUPropertyTraits template, and they must be declared before any use that would instantiate it.
template <>
ZKUPropertyTraits<ZKActionFactoryTypes::eFactoryTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKActionFactoryTypes::eFactoryTypes>::getEnumDesc();
