/*
 * Assembles a sound player from two parts: an updater that plays the entity's sound, and a
 * responder that decides from the spin when to run it. The description and the entity are checked
 * before anything is allocated, so a refusal leaves nothing to free.
 */
#include "entity/controller/ZKAngularChangeSoundPlayerControllerFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKAngularVelocityChangeResponderController.h"
#include "entity/controller/ZKControllerDescription.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "sound/ZKPlayEntitySoundUpdater.h"

IZKController* ZKAngularChangeSoundPlayerControllerFactory::createController(
    IZKUMessageHandler& handler, ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description)
{
    char const* const what = "An angular-change sound player";
    // The second key is looked at only if the first is present, so one call reports at most one
    // missing key.
    if (!ZKControllerDescription::has(description, kEntitySoundDataKeyToken, what, mErrors) ||
        !ZKControllerDescription::has(description, kMinChangeToken, what, mErrors))
    {
        return nullptr;
    }
    IZKEntity const* const self = entity.getConst();
    if (self == nullptr || IZKPhysicsComponent::of(*self) == nullptr)
    {
        mErrors.report(
            "An angular-change sound player for an entity without a physics component is not made.");
        return nullptr;
    }
    // The responder deletes this updater in its destructor, so it must not be shared or freed
    // elsewhere.
    ZKAngularVelocityChangeResponderController::Updaters const updaters{
        new (kAllocBucketGeneral) ZKPlayEntitySoundUpdater(
            handler, entity.getGUID(), description->getPropertyKey(kEntitySoundDataKeyToken))};
    return new (kAllocBucketGeneral) ZKAngularVelocityChangeResponderController(
        handler, mGUIDGenerator.generateID(), entity, updaters, description->getFloat(kMinChangeToken));
}
