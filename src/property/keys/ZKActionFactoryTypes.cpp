/*
 * Fills the name table for the action types and hands it out as a single shared descriptor. The
 * constructor adds one entry per enumerator, from 0 to 36 in the order of the header, and
 * getEnumDesc builds the descriptor once and returns it by reference. A new action needs both an
 * enumerator in the header and an entry here, or the descriptor will not know its name.
 */
#include "property/keys/ZKActionFactoryTypes.h"

template <>
ZKUPropertyTraits<ZKActionFactoryTypes::eFactoryTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKActionFactoryTypes;
    // Each text is the enumerator without its leading k. This entry comes first, so a converter
    // that falls back to the first entry gives the null action, 0.
    addEnumValue({kNullAction, "NullAction"});
    addEnumValue({kSetDynamicBool, "SetDynamicBool"});
    addEnumValue({kSetDynamicFloat, "SetDynamicFloat"});
    addEnumValue({kSetDynamicString, "SetDynamicString"});
    addEnumValue({kSetHavokFloat, "SetHavokFloat"});
    addEnumValue({kSetHavokInt, "SetHavokInt"});
    addEnumValue({kSetHavokBool, "SetHavokBool"});
    addEnumValue({kSetPerceptionInfoTimeSinceMouseOver, "SetPerceptionInfoTimeSinceMouseOver"});
    addEnumValue({kSendHavokEvent, "SendHavokEvent"});
    addEnumValue({kSendMessage, "SendMessage"});
    addEnumValue({kSendInteractionMessage, "SendInteractionMessage"});
    addEnumValue({kSendTargetedMessage, "SendTargetedMessage"});
    addEnumValue({kSendAttentionEvent, "SendAttentionEvent"});
    addEnumValue({kSetPerceptionInfoIncomingObject, "SetPerceptionInfoIncomingObject"});
    addEnumValue({kSetPerceptionInfoEngaged, "SetPerceptionInfoEngaged"});
    addEnumValue({kSetPerceptionInfoRandomNumber, "SetPerceptionInfoRandomNumber"});
    // The ending "Action" is part of this name, unlike its neighbours such as
    // "SetPerceptionInfoRandomNumber", and the text has to keep it.
    addEnumValue({kSetPerceptionInfoPeekDirectionAction, "SetPerceptionInfoPeekDirectionAction"});
    addEnumValue({kSetPerceptionInfoActivationCount, "SetPerceptionInfoActivationCount"});
    addEnumValue({kSetPerceptionInfoHidePointEvalTimeAction, "SetPerceptionInfoHidePointEvalTimeAction"});
    addEnumValue({kSetMovementInfo, "SetMovementInfo"});
    addEnumValue({kSetTouchingReaction, "SetTouchingReaction"});
    addEnumValue({kAddCollisionMessage, "AddCollisionMessage"});
    addEnumValue({kRemoveCollisionMessage, "RemoveCollisionMessage"});
    addEnumValue({kHavokFloatWaveInterpolator, "HavokFloatWaveInterpolator"});
    addEnumValue({kFloatInterpolationPropertyUpdater, "FloatInterpolationPropertyUpdater"});
    addEnumValue({kFloatScalerPropertyUpdater, "FloatScalerPropertyUpdater"});
    addEnumValue({kFloatRangedInterpolationPropertyUpdater, "FloatRangedInterpolationPropertyUpdater"});
    addEnumValue({kTriggerReactionAction, "TriggerReactionAction"});
    addEnumValue({kSendEarnedHeartsMessage, "SendEarnedHeartsMessage"});
    addEnumValue({kSendPerformanceEvent, "SendPerformanceEvent"});
    addEnumValue({kSendMessageWithPerceivedEntity, "SendMessageWithPerceivedEntity"});
    addEnumValue({kActionGroup, "ActionGroup"});
    // A separate entry from "SendTargetedMessage" (11) and "PerceptionInfoSendTargetedMessage"
    // (34), despite the similar names.
    addEnumValue({kSendTargetedMessageFromGameState, "SendTargetedMessageFromGameState"});
    addEnumValue({kEntityWobble, "EntityWobble"});
    addEnumValue({kPerceptionInfoSendTargetedMessage, "PerceptionInfoSendTargetedMessage"});
    addEnumValue({kTrackedBehavior, "TrackedBehavior"});
    addEnumValue({kControllerActionAdapter, "ControllerActionAdapter"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKActionFactoryTypes::eFactoryTypes>::getEnumDesc()
{
    // The local static runs the constructor above on the first call only; later calls return the
    // same object. The descriptor's name includes the namespace, unlike that of AttachmentType.
    static ZKUPropertyEnumDescTyped const sDesc("ZKActionFactoryTypes::eFactoryTypes");
    return sDesc;
}
