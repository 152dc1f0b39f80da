/*
 * Gives the animal AI's messages their ids and hands the message factory prototypes for those that
 * data can build. Three constant tables drive it: one pairs names with id variables in JVRMsg, one
 * lists prototypes of the engine's message classes, and one lists the types that use
 * JVRInterestMessage. Registration has to run first, because it fills the id variables that the
 * factory step then reads through the same pointers. The tables hold addresses instead of values,
 * which is why they can be constant although the ids are only set at run time.
 */
#include "ai/JVRMessageTypeRegistry.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRInterestMessage.h"
#include "ai/JVRMsg.h"
#include "ai/JVRWorldTouchMessage.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUMessageRegistryTable.h"
#include "core/message/ZKUMessageTypeManager.h"

#include <iterator>

namespace
{
using JVRMessageTypeRegistryName = ZKUMessageRegistryTable::TypeName;
using JVRMessageTypeRegistryPrototype = ZKUMessageRegistryTable::Prototype;

// In registration order: the n-th name gets id 11000 + n.
constexpr JVRMessageTypeRegistryName kJVRMessageTypeNames[] = {
    {"JVRObjectOvertakes", &JVRMsg::ObjectOvertakes},
    {"JVRObjectPasses", &JVRMsg::ObjectPasses},
    {"JVRObjectHits", &JVRMsg::ObjectHits},
    {"JVRCameraLockOn", &JVRMsg::CameraLockOn},
    {"JVRCameraLockOff", &JVRMsg::CameraLockOff},
    {"RunBehaviorOnEnter", &JVRMsg::RunBehaviorOnEnter},
    {"RunBehaviorOnUpdate", &JVRMsg::RunBehaviorOnUpdate},
    {"RunBehaviorOnExit", &JVRMsg::RunBehaviorOnExit},
    {"TriggerBehaviorStateInfo", &JVRMsg::TriggerBehaviorStateInfo},
    {"TriggerBehaviorOnEnter", &JVRMsg::TriggerBehaviorOnEnter},
    {"TriggerBehaviorOnUpdate", &JVRMsg::TriggerBehaviorOnUpdate},
    {"TriggerBehaviorOnExit", &JVRMsg::TriggerBehaviorOnExit},
    {"TriggerBehaviorReset", &JVRMsg::TriggerBehaviorReset},
    {"CollisionDetectedOnAttack", &JVRMsg::CollisionDetectedOnAttack},
    {"AdjustEntityTrust", &JVRMsg::AdjustEntityTrust},
    {"AdjustEntityEnergy", &JVRMsg::AdjustEntityEnergy},
    {"AdjustEntityTrustCheat", &JVRMsg::AdjustEntityTrustCheat},
    {"AdjustEntityEnergyCheat", &JVRMsg::AdjustEntityEnergyCheat},
    {"ShowThoughtBubble", &JVRMsg::ShowThoughtBubble},
    {"HideThoughtBubble", &JVRMsg::HideThoughtBubble},
    {"SetEntityTrust", &JVRMsg::SetEntityTrust},
    {"SetEntityEnergy", &JVRMsg::SetEntityEnergy},
    {"SetEntityTrustDelta", &JVRMsg::SetEntityTrustDelta},
    {"SetEntityEnergyDelta", &JVRMsg::SetEntityEnergyDelta},
    {"ResetEntityTrustDelta", &JVRMsg::ResetEntityTrustDelta},
    {"ResetEntityEnergyDelta", &JVRMsg::ResetEntityEnergyDelta},
    {"SetEntityTrustToBaseline", &JVRMsg::SetEntityTrustToBaseline},
    {"SetEntityEnergyToBaseline", &JVRMsg::SetEntityEnergyToBaseline},
    {"SetEntityTrustBaselineOverride", &JVRMsg::SetEntityTrustBaselineOverride},
    {"SetEntityEnergyBaselineOverride", &JVRMsg::SetEntityEnergyBaselineOverride},
    {"ResetEntityTrustBaselineOverride", &JVRMsg::ResetEntityTrustBaselineOverride},
    {"ResetEntityEnergyBaselineOverride", &JVRMsg::ResetEntityEnergyBaselineOverride},
    {"LockEntityTrust", &JVRMsg::LockEntityTrust},
    {"LockEntityEnergy", &JVRMsg::LockEntityEnergy},
    {"UnlockEntityTrust", &JVRMsg::UnlockEntityTrust},
    {"UnlockEntityEnergy", &JVRMsg::UnlockEntityEnergy},
    {"LockEnergyBaselineToNeed", &JVRMsg::LockEnergyBaselineToNeed},
    {"AtMaxTrust", &JVRMsg::AtMaxTrust},
    {"CursorIsOverEntity", &JVRMsg::CursorIsOverEntity},
    {"PlayerIsInteractingWithEntity", &JVRMsg::PlayerIsInteractingWithEntity},
    {"AnimalRespondsToCursor", &JVRMsg::AnimalRespondsToCursor},
    {"WorldWasSwept", &JVRMsg::WorldWasSwept},
    {"WorldWasTapped", &JVRMsg::WorldWasTapped},
    {"WorldWasShaken", &JVRMsg::WorldWasShaken},
    {"JVRCollisionDetected", &JVRMsg::CollisionDetected},
    {"JVRResetAI", &JVRMsg::ResetAI},
    {"AttendedToWorldTouch", &JVRMsg::AttendedToWorldTouch},
    {"ShowOfferingResults", &JVRMsg::ShowOfferingResults},
    {"EnableAttentionModel", &JVRMsg::EnableAttentionModel},
    {"EntityBuilt", &JVRMsg::EntityBuilt},
    {"EntityBuiltOn", &JVRMsg::EntityBuiltOn},
    {"EnableTouchReactions", &JVRMsg::EnableTouchReactions},
    {"EntityIsClean", &JVRMsg::EntityIsClean},
    {"TriggerGrooming", &JVRMsg::TriggerGrooming},
    {"TouchWorld", &JVRMsg::TouchWorld},
    {"StartLookingAtTarget", &JVRMsg::StartLookingAtTarget},
    {"EntityLookingAtMe", &JVRMsg::EntityLookingAtMe},
    {"EntityNotLookingAtMe", &JVRMsg::EntityNotLookingAtMe},
    {"PushAttentionEventFilter", &JVRMsg::PushAttentionEventFilter},
    {"PopAttentionEventFilter", &JVRMsg::PopAttentionEventFilter},
    {"ActivatePointOfInterest", &JVRMsg::ActivatePointOfInterest},
    {"DeactivatePointOfInterest", &JVRMsg::DeactivatePointOfInterest},
    {"ActivateLocomotionStartPoint", &JVRMsg::ActivateLocomotionStartPoint},
    {"DeactivateLocomotionStartPoint", &JVRMsg::DeactivateLocomotionStartPoint},
    {"AttentionActivated", &JVRMsg::AttentionActivated},
    {"WorldWasTouched", &JVRMsg::WorldWasTouched},
    {"AddRequiredAttentionTypes", &JVRMsg::AddRequiredAttentionTypes},
    {"RemoveRequiredAttentionTypes", &JVRMsg::RemoveRequiredAttentionTypes},
    {"ClearRequiredAttentionTypes", &JVRMsg::ClearRequiredAttentionTypes},
    {"AddExcludedAttentionTypes", &JVRMsg::AddExcludedAttentionTypes},
    {"RemoveExcludedAttentionTypes", &JVRMsg::RemoveExcludedAttentionTypes},
    {"ClearExcludedAttentionTypes", &JVRMsg::ClearExcludedAttentionTypes},
    {"SetPreferredHeadlookType", &JVRMsg::SetPreferredHeadlookType},
    {"PopPreferredHeadlookType", &JVRMsg::PopPreferredHeadlookType},
    {"ReevaluateNeeds", &JVRMsg::ReevaluateNeeds},
    {"AdjustNeed", &JVRMsg::AdjustNeed},
    {"AdjustNeedNoTarget", &JVRMsg::AdjustNeedNoTarget},
    {"SetNeed", &JVRMsg::SetNeed},
    {"AnimalCallerActivated", &JVRMsg::AnimalCallerActivated},
    {"AnimalRepellentActivated", &JVRMsg::AnimalRepellentActivated},
    {"PoopVacActivated", &JVRMsg::PoopVacActivated},
    {"SleepToolActivated", &JVRMsg::SleepToolActivated},
    {"BottleActivated", &JVRMsg::BottleActivated},
    {"BottleDeactivated", &JVRMsg::BottleDeactivated},
    {"EnterTugOfWar", &JVRMsg::EnterTugOfWar},
    {"GrabAttachedObject", &JVRMsg::GrabAttachedObject},
    {"PlayerGrabbingAttachedObject", &JVRMsg::PlayerGrabbingAttachedObject},
    {"DeleteAttachedObject", &JVRMsg::DeleteAttachedObject},
    {"OperateOnMe", &JVRMsg::OperateOnMe},
    {"ChoosePrimaryBoneTouchTarget", &JVRMsg::ChoosePrimaryBoneTouchTarget},
    {"ClearPrimaryBoneTouchTarget", &JVRMsg::ClearPrimaryBoneTouchTarget},
    {"ScannerSucceeded", &JVRMsg::ScannerSucceeded},
    {"ScannerCancelled", &JVRMsg::ScannerCancelled},
    {"AddPerceptionInfoUpdateTypes", &JVRMsg::AddPerceptionInfoUpdateTypes},
    {"RemovePerceptionInfoUpdateTypes", &JVRMsg::RemovePerceptionInfoUpdateTypes},
    {"UpdateHighLevelBehavior", &JVRMsg::UpdateHighLevelBehavior},
    {"ClearHighLevelBehavior", &JVRMsg::ClearHighLevelBehavior},
    {"InitiatePerformance", &JVRMsg::InitiatePerformance},
    {"TerminatePerformance", &JVRMsg::TerminatePerformance},
    {"ForcePerceptionSlotIntoPerceptionSlot", &JVRMsg::ForcePerceptionSlotIntoPerceptionSlot},
    {"TopNeedIsCritical", &JVRMsg::TopNeedIsCritical},
    {"EnablePettingHearts", &JVRMsg::EnablePettingHearts},
    {"SetDockingDistancesFromObject", &JVRMsg::SetDockingDistancesFromObject},
    {"PlayerTouchAtZone", &JVRMsg::PlayerTouchAtZone},
    {"AnimalStartedHandFeeding", &JVRMsg::AnimalStartedHandFeeding},
    {"AnimalFinishedHandFeeding", &JVRMsg::AnimalFinishedHandFeeding},
    {"EnableGrabOffering", &JVRMsg::EnableGrabOffering},
    {"EnableGrabPerceptionObject", &JVRMsg::EnableGrabPerceptionObject},
    {"ScannerActivated", &JVRMsg::ScannerActivated},
    {"ScannerDeactivated", &JVRMsg::ScannerDeactivated},
    {"FavoriteDiscovered", &JVRMsg::FavoriteDiscovered},
    {"ExitingExhibit", &JVRMsg::ExitingExhibit},
    {"ThrowItem", &JVRMsg::ThrowItem},
};

// The prototypes of the engine's message classes, in registration order of the types.
constexpr JVRMessageTypeRegistryPrototype kJVRMessagePrototypes[] = {
    {&JVRMsg::AdjustEntityTrust, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::AdjustEntityEnergy, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::AdjustEntityTrustCheat, ZKUMessageRegistryTable::kFloat, JVRAllocBuckets::kAI},
    {&JVRMsg::AdjustEntityEnergyCheat, ZKUMessageRegistryTable::kFloat, JVRAllocBuckets::kAI},
    {&JVRMsg::ShowThoughtBubble, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::HideThoughtBubble, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::SetEntityTrust, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::SetEntityEnergy, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::SetEntityTrustDelta, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::SetEntityEnergyDelta, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::ResetEntityTrustDelta, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ResetEntityEnergyDelta, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::SetEntityTrustToBaseline, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::SetEntityEnergyToBaseline, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::SetEntityTrustBaselineOverride, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::SetEntityEnergyBaselineOverride, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::ResetEntityTrustBaselineOverride, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::ResetEntityEnergyBaselineOverride, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::LockEntityTrust, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::LockEntityEnergy, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::UnlockEntityTrust, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::UnlockEntityEnergy, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::LockEnergyBaselineToNeed, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::CursorIsOverEntity, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::AnimalRespondsToCursor, ZKUMessageRegistryTable::kBool, JVRAllocBuckets::kAI, 1},
    {&JVRMsg::WorldWasSwept, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::WorldWasTapped, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::WorldWasShaken, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::AttendedToWorldTouch, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ShowOfferingResults, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::EnableAttentionModel, ZKUMessageRegistryTable::kBool, JVRAllocBuckets::kAI, 1},
    {&JVRMsg::EntityBuilt, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::EnableTouchReactions, ZKUMessageRegistryTable::kBool, JVRAllocBuckets::kAI, 1},
    {&JVRMsg::TouchWorld, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::StartLookingAtTarget, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::PushAttentionEventFilter, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::PopAttentionEventFilter, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::DeactivatePointOfInterest, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::DeactivateLocomotionStartPoint, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::AttentionActivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::AddRequiredAttentionTypes, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::RemoveRequiredAttentionTypes, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::ClearRequiredAttentionTypes, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::AddExcludedAttentionTypes, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::RemoveExcludedAttentionTypes, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::ClearExcludedAttentionTypes, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::PopPreferredHeadlookType, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ReevaluateNeeds, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::AdjustNeed, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::AdjustNeedNoTarget, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::SetNeed, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::AnimalCallerActivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::AnimalRepellentActivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::PoopVacActivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::SleepToolActivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::BottleActivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::BottleDeactivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::EnterTugOfWar, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::GrabAttachedObject, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::PlayerGrabbingAttachedObject, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::DeleteAttachedObject, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::OperateOnMe, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::ChoosePrimaryBoneTouchTarget, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ClearPrimaryBoneTouchTarget, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ScannerSucceeded, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ScannerCancelled, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::AddPerceptionInfoUpdateTypes, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::RemovePerceptionInfoUpdateTypes, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::UpdateHighLevelBehavior, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::ClearHighLevelBehavior, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::InitiatePerformance, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::TerminatePerformance, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ForcePerceptionSlotIntoPerceptionSlot, ZKUMessageRegistryTable::kPropertyMap,
     JVRAllocBuckets::kAI},
    {&JVRMsg::TopNeedIsCritical, ZKUMessageRegistryTable::kBool, JVRAllocBuckets::kAI, 1},
    {&JVRMsg::EnablePettingHearts, ZKUMessageRegistryTable::kBool, JVRAllocBuckets::kAI, 1},
    {&JVRMsg::PlayerTouchAtZone, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::AnimalStartedHandFeeding, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::AnimalFinishedHandFeeding, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::EnableGrabOffering, ZKUMessageRegistryTable::kBool, JVRAllocBuckets::kAI, 1},
    {&JVRMsg::EnableGrabPerceptionObject, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
    {&JVRMsg::ScannerActivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ScannerDeactivated, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::EntityIsClean, ZKUMessageRegistryTable::kEntityHandle, JVRAllocBuckets::kAI},
    {&JVRMsg::ExitingExhibit, ZKUMessageRegistryTable::kPlain, JVRAllocBuckets::kAI},
    {&JVRMsg::ThrowItem, ZKUMessageRegistryTable::kPropertyMap, JVRAllocBuckets::kAI},
};

// The types whose prototypes are the AI's own interest messages.
unsigned int* const kJVRInterestMessageTypes[] = {
    &JVRMsg::ActivatePointOfInterest,
    &JVRMsg::ActivateLocomotionStartPoint,
    &JVRMsg::SetPreferredHeadlookType,
    &JVRMsg::SetDockingDistancesFromObject,
};
} // namespace

// Ids follow from the position in the name table. Counting from 0, AdjustEntityTrust is row 14 and
// gets 11000 + 14 = 11014; a row inserted above it would make it 11015 and move every later type
// up by one as well. Code that compares against the JVRMsg variables follows such a shift, but a
// number stored elsewhere would not, so a new type is best added at the end. It needs its own
// variable in JVRMsg and one row here.
void JVRMessageTypeRegistry::registerMessageTypes(ZKUMessageTypeManager* typeManager)
{
    // Set before the table is processed, so typesRegistered tells that this method has been
    // entered, not that each name was accepted. Nothing in this class reads the flag before
    // registering, so a second call goes through the whole table again.
    mTypesRegistered = true;
    // The manager is dereferenced without a check, so a caller must pass a real one. Each row
    // holds the name the manager learns and the variable that C++ code uses, and the two can
    // differ: "JVRResetAI" belongs to JVRMsg::ResetAI and "JVRCollisionDetected" to
    // JVRMsg::CollisionDetected. A search for a message should therefore try both spellings. The
    // ids used run without gaps from 11000 to 11112, so other types in the same manager need
    // numbers outside that range.
    ZKUMessageRegistryTable::registerTypeNames(*typeManager, kFirstTypeId, kJVRMessageTypeNames);
}

// Registers prototypes for a part of the named types only. AtMaxTrust (11037), EntityBuiltOn
// (11050) and TriggerGrooming (11053), for instance, have ids but get no prototype here. Such a
// type can still be sent and compared by its id, as JVRMovementController does with EntityBuiltOn.
// If this ran before registerMessageTypes, the id variables would not hold their numbers yet and
// the prototypes would be filed under the wrong ids.
void JVRMessageTypeRegistry::initMessageFactory(IZKUMessageFactory* factory)
{
    // Like the flag for the types, this is set on entry and does not stop a second call, which
    // would allocate and register a new set of prototypes.
    mFactoryInitialised = true;
    // Each row names the id variable, the kind of payload and the bucket to allocate from; the
    // rows of kind kBool carry one more value. The kind has to match what receivers read. A
    // receiver that goes through JVRMessageValue::mapOf gets null for a message that is not a
    // property-map message, so changing a row from kPropertyMap to kPlain would compile and yet
    // leave that receiver without its map.
    ZKUMessageRegistryTable::registerPrototypes(*factory, kJVRMessagePrototypes);
    // These types need JVRInterestMessage, a class of the AI's own, so they are built by hand and
    // not through a kind in the table above. A type belongs in just one of the two lists; in both,
    // it would be registered twice under the same id. The loop reads each id through its pointer
    // at this moment, which is one more reason why the ids must be set by now.
    for (unsigned int const* const type : kJVRInterestMessageTypes)
    {
        // The id is used twice: as the key in the factory and as the message's own type, which
        // clone copies along with the rest. The slot argument is left out and so becomes None.
        // ActivatePointOfInterest, for example, is row 60, so its prototype is filed under 11060
        // with slot None; a clone loaded from a map with an "InterestType" takes that slot, and
        // one loaded from a map without it stays at None. This class keeps no pointer to the
        // prototype after handing it over.
        factory->registerMessagePrototype(*type, new (JVRAllocBuckets::kAI) JVRInterestMessage(*type));
    }
    // The one type with the class JVRWorldTouchMessage, so it gets a statement of its own instead
    // of a list. As row 65 it carries id 11065, again given both as the key and to the message
    // itself. The two must agree, or messages cloned from the prototype would carry a different
    // type from the one they were asked for under.
    factory->registerMessagePrototype(
        JVRMsg::WorldWasTouched, new (JVRAllocBuckets::kAI) JVRWorldTouchMessage(JVRMsg::WorldWasTouched));
}

// Static and computed from the table alone, so it can be asked without a registry object and
// before any registration has happened.
unsigned int JVRMessageTypeRegistry::getTypeCount()
{
    // The table has 113 rows, so the last id is 11000 + 113 - 1 = 11112. The count follows the
    // table by itself when a row is added, and the cast only narrows the size_t that std::size
    // returns.
    return static_cast<unsigned int>(std::size(kJVRMessageTypeNames));
}
