/*
 * Hands two constant tables to the helpers of ZKUMessageRegistryTable: one binds type names to
 * ids, the other tells a message factory what to build for a type. Both tables refer to a type by
 * the address of its ZKUMsg variable, which ties a name row to its prototype row without the id
 * being written in either. The names have to be registered before the prototypes, since the
 * variables get their ids in that first step. A new type needs a ZKUMsg variable and a name row,
 * and a prototype row only if data is to create it.
 */
#include "core/message/ZKUMessageTypeRegistry.h"

#include "core/message/ZKUMessageRegistryTable.h"

#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMsg.h"

namespace
{
// Repeats the constant at this scope, because the tables lie outside the ZKUMessage classes and
// could not use it unqualified. Each prototype row names its own bucket: the four movie messages,
// DumpResourceNames and DumpEntitySizes use kAllocBucketGeneral, and the other rows use this one.
constexpr eAllocBucket kAllocBucketMessages = ZKUMessage::kAllocBucketMessages;

using TypeName = ZKUMessageRegistryTable::TypeName;
using Prototype = ZKUMessageRegistryTable::Prototype;
using enum ZKUMessageRegistryTable::eKind;

// In registration order: the n-th name gets id n.
constexpr TypeName kTypeNames[] = {
    {"TeleportAgent", &ZKUMsg::TeleportAgent},
    {"PostLoad", &ZKUMsg::PostLoad},
    {"CollisionDetected", &ZKUMsg::CollisionDetected},
    {"AttachmentCleanup", &ZKUMsg::AttachmentCleanup},
    {"DisableFoodandAnimalCollision", &ZKUMsg::DisableFoodandAnimalCollision},
    {"EnableFoodandAnimalCollision", &ZKUMsg::EnableFoodandAnimalCollision},
    {"ExitApp", &ZKUMsg::ExitApp},
    {"ExitAppCheck", &ZKUMsg::ExitAppCheck},
    {"CleanStringTokenLimbo", &ZKUMsg::CleanStringTokenLimbo},
    {"RegisterScriptCallback", &ZKUMsg::RegisterScriptCallback},
    {"SetScriptVar", &ZKUMsg::SetScriptVar},
    {"SetScriptStringVar", &ZKUMsg::SetScriptStringVar},
    {"ExecuteScript", &ZKUMsg::ExecuteScript},
    {"ToggleMuteMusic", &ZKUMsg::ToggleMuteMusic},
    {"PlayUISound", &ZKUMsg::PlayUISound},
    {"TriggerGlobalSoundEvent", &ZKUMsg::TriggerGlobalSoundEvent},
    {"SetGlobalSoundProperty", &ZKUMsg::SetGlobalSoundProperty},
    {"FadeOffSoundBeforeLoad", &ZKUMsg::FadeOffSoundBeforeLoad},
    {"AllowMusicOnNextPause", &ZKUMsg::AllowMusicOnNextPause},
    {"SoundBanksPrecached", &ZKUMsg::SoundBanksPrecached},
    {"SendForceFeedbackEvent", &ZKUMsg::SendForceFeedbackEvent},
    {"SetForceFeedbackActiveState", &ZKUMsg::SetForceFeedbackActiveState},
    {"StartMovie", &ZKUMsg::StartMovie},
    {"StartIntroMovie", &ZKUMsg::StartIntroMovie},
    {"StopMovie", &ZKUMsg::StopMovie},
    {"MovieNowOver", &ZKUMsg::MovieNowOver},
    {"PlaySoundFromEntity", &ZKUMsg::PlaySoundFromEntity},
    {"SetSoundPropertyForEntity", &ZKUMsg::SetSoundPropertyForEntity},
    {"SoundFinishedPlaying", &ZKUMsg::SoundFinishedPlaying},
    {"PlaySoundFromEntityData", &ZKUMsg::PlaySoundFromEntityData},
    {"ApplyGlobalSoundEventFromEntityData", &ZKUMsg::ApplyGlobalSoundEventFromEntityData},
    {"TogglePause", &ZKUMsg::TogglePause},
    {"Pause", &ZKUMsg::Pause},
    {"UnPause", &ZKUMsg::UnPause},
    {"LostAppFocus", &ZKUMsg::LostAppFocus},
    {"GainedAppFocus", &ZKUMsg::GainedAppFocus},
    {"ToggleFullscreen", &ZKUMsg::ToggleFullscreen},
    {"GamePhysics", &ZKUMsg::GamePhysics},
    {"CameraRequest", &ZKUMsg::CameraRequest},
    {"EndStartupPhase", &ZKUMsg::EndStartupPhase},
    {"DumpLabeledMemory", &ZKUMsg::DumpLabeledMemory},
    {"DumpMemProfile", &ZKUMsg::DumpMemProfile},
    {"DumpTimeProfile", &ZKUMsg::DumpTimeProfile},
    {"PushAllocLabel", &ZKUMsg::PushAllocLabel},
    {"PopAllocLabel", &ZKUMsg::PopAllocLabel},
    {"DumpResourceNames", &ZKUMsg::DumpResourceNames},
    {"DumpEntitySizes", &ZKUMsg::DumpEntitySizes},
    {"HomeButtonPressed", &ZKUMsg::HomeButtonPressed},
    {"OkayToGenerateHomeButtonMessages", &ZKUMsg::OkayToGenerateHomeButtonMessages},
    {"HomeButtonMenuActivation", &ZKUMsg::HomeButtonMenuActivation},
    {"PointerActivated", &ZKUMsg::PointerActivated},
    {"PointerDeactivated", &ZKUMsg::PointerDeactivated},
    {"BrushLeavingWorld", &ZKUMsg::BrushLeavingWorld},
    {"TriggerHit", &ZKUMsg::TriggerHit},
    {"PostGenerate", &ZKUMsg::PostGenerate},
    {"UnregisterEntityArchetype", &ZKUMsg::UnregisterEntityArchetype},
    {"ObjectCollision", &ZKUMsg::ObjectCollision},
    {"EntityCollidesWithWaterVolume", &ZKUMsg::EntityCollidesWithWaterVolume},
    {"StaticEntityCollidesWithWaterVolume", &ZKUMsg::StaticEntityCollidesWithWaterVolume},
    {"PrePhysicsSimStep", &ZKUMsg::PrePhysicsSimStep},
    {"ObjectPickedUp", &ZKUMsg::ObjectPickedUp},
    {"ObjectPutDown", &ZKUMsg::ObjectPutDown},
    {"SetInputConfiguration", &ZKUMsg::SetInputConfiguration},
    {"ShowTrustDisplay", &ZKUMsg::ShowTrustDisplay},
    {"IncomingObject", &ZKUMsg::IncomingObject},
    {"ParticleStopEvent", &ZKUMsg::ParticleStopEvent},
    {"ParticleTriggerEvent", &ZKUMsg::ParticleTriggerEvent},
    {"ParticleTriggerAtTransformEvent", &ZKUMsg::ParticleTriggerAtTransformEvent},
    {"TriggerSurfaceParticlesAtTransform", &ZKUMsg::TriggerSurfaceParticlesAtTransform},
    {"RegisterParticleSystem", &ZKUMsg::RegisterParticleSystem},
    {"UnregisterParticleSystem", &ZKUMsg::UnregisterParticleSystem},
    {"ParticleAttachEvent", &ZKUMsg::ParticleAttachEvent},
    {"ApproachingTerrainVertDown", &ZKUMsg::ApproachingTerrtainVertDown},
    {"ApproachingTerrainVertUp", &ZKUMsg::ApproachingTerrtainVertUp},
    {"PathNeedsReevaulation", &ZKUMsg::PathNeedsReevaulation},
    {"RebuildRoutes", &ZKUMsg::RebuildRoutes},
    {"StartFall", &ZKUMsg::StartFall},
    {"EndFall", &ZKUMsg::EndFall},
};

// In registration order of the types.
constexpr Prototype kPrototypes[] = {
    {&ZKUMsg::TeleportAgent, kPlain, kAllocBucketMessages},
    {&ZKUMsg::PostLoad, kPlain, kAllocBucketMessages},
    {&ZKUMsg::DisableFoodandAnimalCollision, kPlain, kAllocBucketMessages},
    {&ZKUMsg::EnableFoodandAnimalCollision, kPlain, kAllocBucketMessages},
    {&ZKUMsg::ExitApp, kPlain, kAllocBucketMessages},
    {&ZKUMsg::ExitAppCheck, kPlain, kAllocBucketMessages},
    {&ZKUMsg::CleanStringTokenLimbo, kPlain, kAllocBucketMessages},
    {&ZKUMsg::RegisterScriptCallback, kPlain, kAllocBucketMessages},
    {&ZKUMsg::SetScriptVar, kPlain, kAllocBucketMessages},
    {&ZKUMsg::ExecuteScript, kPlain, kAllocBucketMessages},
    {&ZKUMsg::ToggleMuteMusic, kPlain, kAllocBucketMessages},
    {&ZKUMsg::PlayUISound, kStringToken, kAllocBucketMessages},
    {&ZKUMsg::TriggerGlobalSoundEvent, kPropertyMap, kAllocBucketMessages},
    {&ZKUMsg::SetGlobalSoundProperty, kPropertyMap, kAllocBucketMessages},
    {&ZKUMsg::FadeOffSoundBeforeLoad, kPlain, kAllocBucketMessages},
    {&ZKUMsg::AllowMusicOnNextPause, kPlain, kAllocBucketMessages},
    {&ZKUMsg::SoundBanksPrecached, kPlain, kAllocBucketMessages},
    {&ZKUMsg::SendForceFeedbackEvent, kPropertyMap, kAllocBucketMessages},
    {&ZKUMsg::SetForceFeedbackActiveState, kBool, kAllocBucketMessages},
    {&ZKUMsg::StartMovie, kStringToken, kAllocBucketGeneral},
    {&ZKUMsg::StartIntroMovie, kPlain, kAllocBucketGeneral},
    {&ZKUMsg::StopMovie, kPlain, kAllocBucketGeneral},
    {&ZKUMsg::MovieNowOver, kPlain, kAllocBucketGeneral},
    {&ZKUMsg::PlaySoundFromEntity, kPlaySoundFromEntity, kAllocBucketMessages},
    {&ZKUMsg::PlaySoundFromEntityData, kPropertyMap, kAllocBucketMessages},
    {&ZKUMsg::ApplyGlobalSoundEventFromEntityData, kPropertyMap, kAllocBucketMessages},
    {&ZKUMsg::TogglePause, kPlain, kAllocBucketMessages},
    {&ZKUMsg::Pause, kPlain, kAllocBucketMessages},
    {&ZKUMsg::UnPause, kPlain, kAllocBucketMessages},
    {&ZKUMsg::LostAppFocus, kBool, kAllocBucketMessages},
    {&ZKUMsg::GainedAppFocus, kBool, kAllocBucketMessages},
    {&ZKUMsg::ToggleFullscreen, kPlain, kAllocBucketMessages},
    {&ZKUMsg::GamePhysics, kPlain, kAllocBucketMessages},
    {&ZKUMsg::CameraRequest, kPlain, kAllocBucketMessages},
    {&ZKUMsg::EndStartupPhase, kPlain, kAllocBucketMessages},
    {&ZKUMsg::DumpLabeledMemory, kInt, kAllocBucketMessages},
    {&ZKUMsg::DumpMemProfile, kPlain, kAllocBucketMessages},
    {&ZKUMsg::DumpTimeProfile, kPlain, kAllocBucketMessages},
    {&ZKUMsg::PushAllocLabel, kStringToken, kAllocBucketMessages},
    {&ZKUMsg::PopAllocLabel, kPlain, kAllocBucketMessages},
    {&ZKUMsg::DumpResourceNames, kPlain, kAllocBucketGeneral},
    {&ZKUMsg::DumpEntitySizes, kPlain, kAllocBucketGeneral},
    {&ZKUMsg::HomeButtonPressed, kPlain, kAllocBucketMessages},
    {&ZKUMsg::OkayToGenerateHomeButtonMessages, kPlain, kAllocBucketMessages},
    {&ZKUMsg::PointerActivated, kPlain, kAllocBucketMessages},
    {&ZKUMsg::PointerDeactivated, kPlain, kAllocBucketMessages},
    {&ZKUMsg::BrushLeavingWorld, kPlain, kAllocBucketMessages},
    {&ZKUMsg::TriggerHit, kPropertyMap, kAllocBucketMessages},
    {&ZKUMsg::PostGenerate, kPlain, kAllocBucketMessages},
    {&ZKUMsg::ObjectCollision, kCollision, kAllocBucketMessages},
    {&ZKUMsg::EntityCollidesWithWaterVolume, kGUID, kAllocBucketMessages},
    {&ZKUMsg::StaticEntityCollidesWithWaterVolume, kGUID, kAllocBucketMessages},
    {&ZKUMsg::PrePhysicsSimStep, kPlain, kAllocBucketMessages},
    {&ZKUMsg::ObjectPickedUp, kEntityHandle, kAllocBucketMessages},
    {&ZKUMsg::ObjectPutDown, kEntityHandle, kAllocBucketMessages},
    {&ZKUMsg::SetInputConfiguration, kPropertyMap, kAllocBucketMessages},
    {&ZKUMsg::ShowTrustDisplay, kBool, kAllocBucketMessages},
};

} // namespace

// The place of a row in kTypeNames decides its id, counted from kFirstTypeId: TeleportAgent is 1,
// PostLoad 2, and EndFall, the last, 78. A row put in between TeleportAgent and PostLoad would
// become 2 and push PostLoad to 3 and EndFall to 79. Code that goes through ZKUMsg or looks a type
// up by name follows such a shift; a number stored elsewhere would not. Rows added at the end
// leave the present ids alone but lengthen the range, which must not run into the base of another
// registry.
void ZKUMessageTypeRegistry::registerMessageTypes(ZKUMessageTypeManager* typeManager)
{
    // The manager is dereferenced here, so it must not be null. Starting at 1 keeps 0 free, the
    // value findTypeId returns for a name it does not know. Each name may stand in the table once:
    // a second row would move the name to the later id and leave the earlier id without a name.
    // The string is what lookups by name compare, while the variable beside it is what code uses,
    // so the two need not be spelled alike.
    ZKUMessageRegistryTable::registerTypeNames(*typeManager, kFirstTypeId, kTypeNames);
}

// Each prototype row gives a type, the kind of payload its messages carry and a bucket. Most rows
// are kPlain, which means a type and no payload. DumpLabeledMemory takes an int, LostAppFocus a
// bool, PlayUISound a string token, TriggerHit a property map and ObjectPickedUp an entity handle,
// while PlaySoundFromEntity and ObjectCollision have kinds of their own. The kind has to agree
// with the class that receivers of the type expect, because a message made from data gets its
// class from this table and not from the code that reads it.
void ZKUMessageTypeRegistry::initMessageFactory(IZKUMessageFactory* factory)
{
    // The factory must not be null. A row's place here is not its id:
    // DisableFoodandAnimalCollision is the third prototype but has id 5, because CollisionDetected
    // and AttachmentCleanup, ids 3 and 4, have no row. The table holds addresses because the ids
    // are assigned at run time and a constexpr table could not contain them; registerMessageTypes
    // should therefore have run before this call.
    ZKUMessageRegistryTable::registerPrototypes(*factory, kPrototypes);
}
