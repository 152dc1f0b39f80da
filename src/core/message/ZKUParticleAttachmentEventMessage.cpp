/*
 * Carries a particle system's name, a GUID, a bone name and a stoppable flag as plain members,
 * under a type id looked up by name at construction. The name must be registered by then, or the
 * id is 0.
 */
#include "core/message/ZKUParticleAttachmentEventMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageTypeManager.h"

namespace
{
unsigned int attachEventTypeId()
{
    static ZKStringToken const sName("ParticleAttachEvent");
    return ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(sName);
}
} // namespace

ZKUParticleAttachmentEventMessage::ZKUParticleAttachmentEventMessage(unsigned int guid,
                                                                     ZKStringToken const& boneName,
                                                                     ZKUResourceName const& particleSystem,
                                                                     bool stoppable)
    : ZKUMessage(attachEventTypeId()), mGUID(guid), mBoneName(boneName), mParticleSystem(particleSystem),
      mStoppable(stoppable)
{
}

ZKUMessage* ZKUParticleAttachmentEventMessage::clone() const
{
    // Copy construction takes the members over, so cloning needs no second lookup by name.
    return new (kAllocBucketParticles) ZKUParticleAttachmentEventMessage(*this);
}
