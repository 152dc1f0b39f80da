/*
 * Watches the reference count of the base class's system to learn when the particle manager has
 * let it go, then has the attachment manager delete this object. adoptSystem sets the count to
 * expect and has to run for a newly made system, so the constructor and processMessage both call
 * it.
 */
#include "entity/particle/ZKASelfDestructingParticleAttachment.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/IZKEntity.h"
#include "game/entity/IZKEntityAttachmentMgr.h"

namespace
{
constexpr int kStoppableRefCount = 2;
}

ZKASelfDestructingParticleAttachment::ZKASelfDestructingParticleAttachment(
    ZKUResourceName const& systemName, ZKStringToken const& boneName, IZKEntity& entity,
    IZKUResourceManager const& resources, IZKEntityAttachmentMgr& attachments, ZKRParticleManager& particles,
    bool destroyParent, IZKUMessageHandler& bus, bool stoppable)
    : ZKAParticleAttachment(systemName, boneName, entity, resources, attachments.getRegistry(), particles,
                            bus),
      mAttachments(attachments), mBus(bus), mEntity(entity), mDestroyParent(destroyParent),
      mStoppable(stoppable)
{
    mNeverLoaded = !getParticleSystem();
    adoptSystem();
}

void ZKASelfDestructingParticleAttachment::update()
{
    // A reference, not a copy: a copied pointer would raise the count compared below.
    ZKURefCountedPtr<ZKRParticleSystem>& system = getParticleSystem();
    if (!system)
    {
        // A system is also missing while switched off; this flag, set at construction, tells a
        // failed first load from that.
        if (mNeverLoaded)
        {
            orphanSelf();
        }
        return;
    }
    // Without the stoppable list, 2 owners become 1 when the manager drops the system; with it, 3
    // become 2.
    if (system->getRefCount() != mExpectedRefCount)
    {
        doParticleSystemPlacement();
        return;
    }
    if (!mDestroyParent && mExpectedRefCount == kStoppableRefCount)
    {
        mStopper.remove(mEntity, system);
    }
    orphanSelf();
}

void ZKASelfDestructingParticleAttachment::processMessage(ZKUMessage const& message)
{
    auto const* const enable = dynamic_cast<ZKUBoolMessage const*>(&message);
    ZKURefCountedPtr<ZKRParticleSystem>& system = getParticleSystem();
    bool const hadSystem = static_cast<bool>(system);
    if (enable != nullptr && !enable->getValue() && system && mExpectedRefCount == kStoppableRefCount)
    {
        // Must come before the base class handles the message, which sets the system to null.
        mStopper.remove(mEntity, system);
    }
    ZKAParticleAttachment::processMessage(message);
    // A true while a system is running must not adopt it again, which would add it to the stopper
    // twice.
    if (!hadSystem && system)
    {
        adoptSystem();
    }
}

void ZKASelfDestructingParticleAttachment::adoptSystem()
{
    ZKURefCountedPtr<ZKRParticleSystem>& system = getParticleSystem();
    mExpectedRefCount = 1;
    if (!system)
    {
        return;
    }
    system->setDieWhenEmpty(true);
    if (mStoppable)
    {
        mStopper.add(mEntity, system);
        mExpectedRefCount = kStoppableRefCount;
    }
}

void ZKASelfDestructingParticleAttachment::orphanSelf()
{
    if (mDestroyParent)
    {
        // Sent first, because the orphan call deletes this object and its members with it.
        mBus.dispatchMessage(ZKUGUIDMessage(ZKAMsg::RemoveSpawnedEntity, mEntity.getId()));
    }
    mAttachments.orphanAttachment(&mEntity, this, true);
}
