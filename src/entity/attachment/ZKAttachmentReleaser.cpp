/*
 * Takes the entities hanging on a parent off it and hands them back to the physics world. The
 * parent's GUID arrives in a property map message and is looked up in the current setting. The
 * children are copied into a collector first, because orphaning the parent's attachments gives up
 * the list they are read from. Each child with a physics component is then put back into the world
 * and pushed.
 */
#include "entity/attachment/ZKAttachmentReleaser.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityCollector.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKAttachmentReleaser::ZKAttachmentReleaser(IZKUMessageHandler& bus, IZKEntityAttachmentMgr& attachments,
                                           IZKSettingManager& settings)
    : ZKUListener(bus), mAttachments(attachments), mSettings(settings)
{
    bus.subscribeToMessage(ZKAMsg::ReleaseAttachments, this);
}

void ZKAttachmentReleaser::processMessage(ZKUMessage const& message)
{
    // The check makes the static_cast below valid; any other message kind is ignored.
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    IZKPropertyMap const* const map = static_cast<ZKPropertyMapMessage const&>(message).getVal().get();
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    unsigned int const noGUID = IZKUGUIDGenerator::kInvalidGUID;
    IZKEntity* const parent =
        map != nullptr && entities != nullptr
            ? entities->getEntityByGUID(map->getPropertyConst<unsigned int>(kGUIDToken, noGUID))
            : nullptr;
    auto const* const component =
        parent != nullptr ? parent->getCheckedPointer<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(
                                kAttachmentComponentToken)
                          : nullptr;
    // Each lookup above yields null when the one before failed, so this one test covers a missing
    // map, setting, parent or component.
    if (component == nullptr || !*component)
    {
        return;
    }
    ZKEntityCollector released;
    (*component)->collectEntitiesAttachedTo(released);
    mAttachments.orphanAllAttachments(parent);
    ZKUVector3 const noImpulse(0.0f, 0.0f, 0.0f);
    // The map is known to be non-null here, since a parent is found only through it.
    ZKUVector3 const impulse = map->getPropertyConst<ZKUVector3>(kImpulseToken, noImpulse);
    for (IZKEntity* const entity : released)
    {
        IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*entity);
        if (physics == nullptr)
        {
            continue;
        }
        physics->addObjectToWorld(entity->getWorldTransform());
        physics->teleportPhysicsComponent(entity->getWorldTranslation());
        // Physics is enabled again before the impulse, so the push reaches a body already placed
        // in the world.
        entity->setProperty(kPhysicsDisabledToken, false, kAllocBucketGeneral);
        physics->applyImpulse(impulse);
    }
}
