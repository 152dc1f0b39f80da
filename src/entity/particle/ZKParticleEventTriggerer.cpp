/*
 * Subscribes to seven message types and sends each to its handler in processMessage. Registering,
 * playing at a transform and attaching use their own message classes, checked by a dynamic cast;
 * the other types carry a property map. Playing requests end in addParticlesAtTransform, which
 * prepares a system and gives it to the manager, while attaching leaves the system to the
 * attachment. Entities are named by GUID and looked up in the current setting when the request
 * arrives, so a request for an entity that is gone does nothing.
 */
#include "entity/particle/ZKParticleEventTriggerer.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUParticleAttachmentEventMessage.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "entity/particle/ZKASelfDestructingParticleAttachment.h"
#include "entity/particle/ZKUParticleSystemMessage.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"
#include "render/particle/ZKRParticleManager.h"
#include "sound/ZKSurfaceTypeAttributeMapper.h"

namespace
{
// The map of a message that carries one; messages of these types made otherwise carry none.
IZKPropertyMap const* mapOf(ZKUMessage const& message)
{
    // The cast is valid only after the check. The returned pointer is borrowed, so the handlers
    // use it only while the message is being processed.
    return message.isPropertyMapMessage() ? static_cast<ZKPropertyMapMessage const&>(message).getVal().get()
                                          : nullptr;
}
} // namespace

ZKParticleEventTriggerer::ZKParticleEventTriggerer(IZKUMessageHandler& bus, ZKRParticleManager& particles,
                                                   IZKSettingManager& settings,
                                                   IZKUResourceManager& resources,
                                                   ZKSurfaceTypeAttributeMapper const& surfaces,
                                                   IZKEntityAttachmentMgr& attachments)
    : ZKUListener(bus), mParticles(particles), mSettings(settings), mLoader(resources), mSurfaces(surfaces),
      mAttachments(attachments), mResources(resources)
{
    // Each type listed here needs a matching branch in processMessage; one without a branch would
    // arrive and be dropped silently.
    for (unsigned int type :
         {ZKUMsg::ParticleTriggerEvent, ZKUMsg::ParticleTriggerAtTransformEvent,
          ZKUMsg::TriggerSurfaceParticlesAtTransform, ZKUMsg::ParticleStopEvent,
          ZKUMsg::RegisterParticleSystem, ZKUMsg::UnregisterParticleSystem, ZKUMsg::ParticleAttachEvent})
    {
        bus.subscribeToMessage(type, this);
    }
}

void ZKParticleEventTriggerer::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::RegisterParticleSystem || type == ZKUMsg::UnregisterParticleSystem)
    {
        // The type number alone does not prove the class of the message, so a mismatch yields null
        // and the message is ignored, as is one that holds no system.
        auto const* const announced = dynamic_cast<ZKUParticleSystemMessage const*>(&message);
        if (announced == nullptr || !announced->getParticleSystem())
        {
            return;
        }
        if (type == ZKUMsg::RegisterParticleSystem)
        {
            mParticles.add(announced->getParticleSystem());
        }
        else
        {
            // Removing tolerates a system the manager no longer holds, so an announcement that
            // comes late is harmless.
            mParticles.removeIfPresent(announced->getParticleSystem());
        }
        return;
    }
    if (type == ZKUMsg::ParticleTriggerAtTransformEvent)
    {
        if (auto const* const request = dynamic_cast<ZKUParticleAtTransformEventMessage const*>(&message))
        {
            addParticlesAtTransform(request->getTransform(), request->getParticleSystem());
        }
        return;
    }
    if (type == ZKUMsg::ParticleAttachEvent)
    {
        if (auto const* const request = dynamic_cast<ZKUParticleAttachmentEventMessage const*>(&message))
        {
            handleParticleSystemAttachment(*request);
        }
        return;
    }
    // From here on the remaining types read their arguments from a map, and one without a map is
    // ignored.
    IZKPropertyMap const* const map = mapOf(message);
    if (map == nullptr)
    {
        return;
    }
    if (type == ZKUMsg::ParticleTriggerEvent)
    {
        handleParticleTriggerEvent(*map);
    }
    else if (type == ZKUMsg::TriggerSurfaceParticlesAtTransform)
    {
        handleSurfaceParticles(*map);
    }
    else if (type == ZKUMsg::ParticleStopEvent)
    {
        // The entity may be null here; the stopper accepts that and does nothing.
        mStopper.stop(findEntity(*map));
    }
}

ZKURefCountedPtr<ZKRParticleSystem>
ZKParticleEventTriggerer::addParticlesAtTransform(ZKUTransform const& transform, ZKUResourceName const& name)
{
    ZKURefCountedPtr<ZKRParticleSystem> system = mLoader.createParticleSystem(name);
    // A failed load gives null, which the overload ignores, so the caller gets the same null back.
    addParticlesAtTransform(transform, system);
    return system;
}

void ZKParticleEventTriggerer::addParticlesAtTransform(ZKUTransform const& transform,
                                                       ZKURefCountedPtr<ZKRParticleSystem> system)
{
    if (!system)
    {
        return;
    }
    system->setTransform(transform);
    system->setDrawn(true);
    // Set so that a played system ends by itself: nobody has to unregister it once its last
    // particle is gone.
    system->setDieWhenEmpty(true);
    mParticles.add(system);
}

IZKEntity* ZKParticleEventTriggerer::findEntity(unsigned int guid) const
{
    // Fetched at each lookup and not kept, so a change of setting takes effect at once. Without a
    // setting or an entity manager the result is null.
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    return entities != nullptr ? entities->getEntityByGUID(guid) : nullptr;
}

IZKEntity* ZKParticleEventTriggerer::findEntity(IZKPropertyMap const& map) const
{
    // A map without a GUID falls back to the invalid one, which goes through the same lookup.
    unsigned int const noGUID = IZKUGUIDGenerator::kInvalidGUID;
    return findEntity(map.getPropertyConst<unsigned int>(kGUIDToken, noGUID));
}

void ZKParticleEventTriggerer::handleParticleTriggerEvent(IZKPropertyMap const& map)
{
    IZKEntity* const entity = findEntity(map);
    if (entity == nullptr)
    {
        return;
    }
    ZKStringToken const noBone;
    ZKUTransform at;
    // When the bone lookup fails, as it may for a missing or unknown bone name, the effect plays
    // at the entity's own transform instead of being lost.
    if (!entity->getAnimatedBoneTransform(map.getPropertyConst<ZKStringToken>(kBoneNameToken, noBone), at))
    {
        at = entity->getWorldTransform();
    }
    // A map that names no system passes the invalid resource name on to the loader; if that gives
    // null, nothing is played or remembered.
    ZKURefCountedPtr<ZKRParticleSystem> system = addParticlesAtTransform(
        at,
        map.getPropertyConst<ZKUResourceName>(kParticleSystemToken, ZKUResourceName::sInvalidResourceName));
    bool const notStoppable = false;
    // Only stoppable systems are recorded on the entity, which is where a later stop event finds
    // them. The others run until they are empty.
    if (system && map.getPropertyConst<bool>(kStoppableToken, notStoppable))
    {
        mStopper.add(*entity, system);
    }
}

void ZKParticleEventTriggerer::handleSurfaceParticles(IZKPropertyMap const& map)
{
    eZKSurfaceType const noSurface{};
    ZKPropertyKey const noKey;
    ZKPropertyValue const& value =
        mSurfaces.getSurfaceProperty(map.getPropertyConst<eZKSurfaceType>(kSurfaceTypeToken, noSurface),
                                     map.getPropertyConst<ZKPropertyKey>(kPropertyKeyToken, noKey));
    // Two separate cases end here: the surface has no value for this key, or the value is not a
    // resource name. The type has to be checked before the get below.
    if (!value.isNotEqual(ZKPropertyValue::getNullProperty()) || !value.readsAs<ZKUResourceName>())
    {
        return;
    }
    // A request without a transform plays at the identity transform.
    addParticlesAtTransform(map.getPropertyConst<ZKUTransform>(kTransformToken, ZKUTransform::identity()),
                            mLoader.createParticleSystem(value.get<ZKUResourceName>()));
}

void ZKParticleEventTriggerer::handleParticleSystemAttachment(
    ZKUParticleAttachmentEventMessage const& request)
{
    IZKEntity* const entity = findEntity(request.getGUID());
    // An entity without an attachment component could not hold the attachment, which would then
    // never be updated or freed.
    auto const* const component =
        entity != nullptr ? entity->getCheckedPointer<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(
                                kAttachmentComponentToken)
                          : nullptr;
    // Both levels can be empty: the entity may lack the property, or the property may hold a null
    // pointer.
    if (component == nullptr || !*component)
    {
        return;
    }
    // Passed as the destroy-parent flag, so an attachment made from this event leaves its entity
    // in place when it finishes.
    bool const keepsParent = false;
    auto* const attachment = new (ZKASelfDestructingParticleAttachment::kAllocBucketSystems)
        ZKASelfDestructingParticleAttachment(request.getParticleSystem(), request.getBoneName(), *entity,
                                             mResources, mAttachments, mParticles, keepsParent,
                                             getMessageHandler(), request.isStoppable());
    if (attachment != nullptr)
    {
        // Parenting ties the new attachment to the entity, whose component then updates and frees
        // it; until this call nothing else refers to it.
        mAttachments.parentAttachment(attachment, entity);
    }
}
