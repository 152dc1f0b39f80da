/*
 * Turns an attachment description into one of two attachment objects, both built on the particle
 * system named by the attachment. The description only decides which kind is made and sets its
 * flags; a missing description gives the plain kind. Nothing is registered or parented here, so
 * the caller receives an unattached object.
 */
#include "entity/particle/ZKParticleAttachmentFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKASelfDestructingParticleAttachment.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

IZKAttachment* ZKParticleAttachmentFactory::create(ZKStringToken const& attachmentName,
                                                   ZKStringToken const& boneName,
                                                   ZKURefCountedPtr<IZKPropertyMap> description,
                                                   IZKEntity const* entity)
{
    if (entity == nullptr)
    {
        return nullptr;
    }
    // The name arrives as a narrow string, while the resource name is built from a wide one, hence
    // this buffer of 256.
    ZKStaticUnicodeString<256> wide;
    wide.convert(attachmentName.getStr().c_str());
    ZKUResourceName const systemName(wide);
    bool const no = false;
    if (description && description->getPropertyConst<bool>(kSelfDestructToken, no))
    {
        // A self-destructing attachment may ask for its entity's removal and changes its
        // stoppable systems: the entity is the game's own, handed over read-only.
        IZKEntity& owner = const_cast<IZKEntity&>(*entity);
        return new (kAllocBucketGeneral) ZKASelfDestructingParticleAttachment(
            systemName, boneName, owner, mResources, mAttachments, mParticles,
            description->getPropertyConst<bool>(kDestroyParentToken, no), mBus,
            description->getPropertyConst<bool>(kStoppableToken, no));
    }
    // The plain kind gets the entity read-only and just the registry, where the self-destructing
    // kind gets the whole attachment manager.
    return new (kAllocBucketGeneral) ZKAParticleAttachment(systemName, boneName, *entity, mResources,
                                                           mAttachments.getRegistry(), mParticles, mBus);
}
