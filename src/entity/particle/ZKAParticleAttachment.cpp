/*
 * Holds a particle system that follows an entity. The constructor creates it and registers the
 * attachment, update places it again, and the enable message destroys it or makes a new one from
 * the stored resource name. A null mSystem means switched off or not loaded, and placement and
 * removal both accept that. The system is shared with the particle manager, so dropping it here
 * goes along with removing it there.
 */
#include "entity/particle/ZKAParticleAttachment.h"

#include "core/file/ZKUResourceType.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/string/ZKStaticString.h"
#include "entity/IZKEntity.h"
#include "game/entity/IZKEntityAttachmentRegistry.h"
#include "property/keys/ZKPropKeys.h"
#include "render/IZKModelComponent.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "resource/IZKUResourceManager.h"

namespace
{
ZKStringToken narrowName(ZKUResourceName const& name)
{
    ZKStaticString<256> narrow;
    narrow.convert(name.getStr().c_str());
    return ZKStringToken(narrow);
}
} // namespace

ZKAParticleAttachment::ZKAParticleAttachment(ZKUResourceName const& systemName, ZKStringToken const& boneName,
                                             IZKEntity const& entity, IZKUResourceManager const& resources,
                                             IZKEntityAttachmentRegistry& registry,
                                             ZKRParticleManager& particles, IZKUMessageHandler& bus)
    : ZKUListener(bus), mName(narrowName(systemName)), mSystemName(systemName), mBoneName(boneName),
      mEntity(entity), mRegistry(registry), mParticles(particles), mResources(resources)
{
    createParticleSystem(mSystemName);
    mRegistry.registerAttachment(this);
    bus.subscribeToTargetedMessage(mEntity.getId(), ZKAMsg::EnableParticleAttachments, this);
}

ZKAParticleAttachment::~ZKAParticleAttachment()
{
    mRegistry.unregisterAttachment(this);
    destroyParticleSystem();
}

void ZKAParticleAttachment::update()
{
    doParticleSystemPlacement();
}

void ZKAParticleAttachment::processMessage(ZKUMessage const& message)
{
    auto const* const enable = dynamic_cast<ZKUBoolMessage const*>(&message);
    if (enable == nullptr || message.getTypeId() != ZKAMsg::EnableParticleAttachments)
    {
        return;
    }
    if (!enable->getValue())
    {
        destroyParticleSystem();
    }
    else if (!mSystem)
    {
        // Reached only without a system, so a repeated true does not restart a running effect. The
        // name is the constructor's, even if createParticleSystem was last called with another.
        createParticleSystem(mSystemName);
    }
}

void ZKAParticleAttachment::createParticleSystem(ZKUResourceName const& name)
{
    // Takes the old system out of the manager first; otherwise it would stay there once mSystem is
    // overwritten. If the load then fails, the attachment is left without a system.
    destroyParticleSystem();
    ZKURefCountedPtr<ZKRParticleSystemDesc> const description =
        mResources.loadTyped<ZKRParticleSystemDesc>(name, true, kResourceTypePSys);
    if (description)
    {
        mSystem = description->createSystem(kAllocBucketSystems);
    }
    if (mSystem)
    {
        mParticles.add(mSystem);
    }
    doParticleSystemPlacement();
}

void ZKAParticleAttachment::destroyParticleSystem()
{
    if (mSystem)
    {
        // The manager may have dropped the system by itself already, so its absence there is
        // normal.
        mParticles.removeIfPresent(mSystem);
        mSystem = nullptr;
    }
}

void ZKAParticleAttachment::doParticleSystemPlacement()
{
    if (!mSystem)
    {
        return;
    }
    ZKUTransform at;
    // Tried in order: the animated bone, the bone in its original pose, a dummy point, the entity
    // itself. Bone transforms are used as they come.
    if (mEntity.getAnimatedBoneTransform(mBoneName, at) || mEntity.getBoneTransformOrigPose(mBoneName, at))
    {
        mSystem->setTransform(at);
        return;
    }
    auto const* const model =
        mEntity.getCheckedPointer<ZKURefCountedConstPtr<IZKModelComponent>>(kModelComponentToken);
    ZKUTransform dummy;
    if (model != nullptr && *model && (*model)->getDummyTransformModelSpace(mBoneName, dummy))
    {
        // The dummy is in model space, so the entity's world transform is applied to bring it into
        // the world.
        mSystem->setTransform(dummy * mEntity.getWorldTransform());
        return;
    }
    mSystem->setTransform(mEntity.getWorldTransform());
}
