#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "entity/attachment/IZKAttachment.h"
#include "render/particle/ZKRParticleSystem.h"

class IZKEntity;
class IZKEntityAttachmentRegistry;
class IZKUResourceManager;
class ZKRParticleManager;

// Keeps a particle system on an entity: made from a particle-system resource, handed to the
// particle manager and placed every update at a bone, a dummy point or the entity's origin.
// "EnableParticleAttachments" targeted at the entity switches it off (false) and on (true).
class ZKAParticleAttachment : public IZKAttachment, public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketSystems = static_cast<eAllocBucket>(41);

    // Makes and places the system, registers itself and listens for its entity.
    ZKAParticleAttachment(ZKUResourceName const& systemName, ZKStringToken const& boneName,
                          IZKEntity const& entity, IZKUResourceManager const& resources,
                          IZKEntityAttachmentRegistry& registry, ZKRParticleManager& particles,
                          IZKUMessageHandler& bus);
    // Unregisters itself and takes the system from the manager.
    ~ZKAParticleAttachment() override;

    void update() override;
    AttachmentSystemType getType() const override { return kParticle; }
    // The system's resource name as 8-bit text.
    ZKStringToken const& getAttachmentName() const override { return mName; }
    void processMessage(ZKUMessage const& message) override;

    // The current system replaced by a new one of the name, handed to the manager and placed;
    // none when the resource does not load.
    void createParticleSystem(ZKUResourceName const& name);
    void destroyParticleSystem();
    void doParticleSystemPlacement();

protected:
    ZKURefCountedPtr<ZKRParticleSystem>& getParticleSystem() { return mSystem; }

private:
    ZKStringToken mName;
    ZKUResourceName mSystemName;
    ZKStringToken mBoneName;
    IZKEntity const& mEntity;
    ZKURefCountedPtr<ZKRParticleSystem> mSystem;
    IZKEntityAttachmentRegistry& mRegistry;
    ZKRParticleManager& mParticles;
    IZKUResourceManager const& mResources;
};
