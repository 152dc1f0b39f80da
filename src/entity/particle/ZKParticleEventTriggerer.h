#pragma once
#include "core/message/ZKUListener.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "entity/particle/ZKParticleSystemStopper.h"

class IZKEntity;
class IZKEntityAttachmentMgr;
class IZKPropertyMap;
class IZKSettingManager;
class ZKRParticleManager;
class ZKSurfaceTypeAttributeMapper;
class ZKUParticleAttachmentEventMessage;
class ZKUTransform;

// The one listener that turns particle requests on the bus into particle systems: plays them at a
// bone of an entity, at a transform or for a surface type, stops an entity's stoppable systems,
// attaches self-destructing systems to entities, and hands announced systems to the particle
// manager or takes them from it.
class ZKParticleEventTriggerer : public ZKUListener
{
public:
    ZKParticleEventTriggerer(IZKUMessageHandler& bus, ZKRParticleManager& particles,
                             IZKSettingManager& settings, IZKUResourceManager& resources,
                             ZKSurfaceTypeAttributeMapper const& surfaces,
                             IZKEntityAttachmentMgr& attachments);

    void processMessage(ZKUMessage const& message) override;

    // The named system played at the transform; null when it does not load.
    ZKURefCountedPtr<ZKRParticleSystem> addParticlesAtTransform(ZKUTransform const& transform,
                                                                ZKUResourceName const& name);
    // Placed, drawn, made to die when empty and handed to the manager; nothing for null.
    void addParticlesAtTransform(ZKUTransform const& transform, ZKURefCountedPtr<ZKRParticleSystem> system);

private:
    // The current setting's entity of the GUID, or null.
    IZKEntity* findEntity(unsigned int guid) const;
    // The same for the map's "GUID".
    IZKEntity* findEntity(IZKPropertyMap const& map) const;
    void handleParticleTriggerEvent(IZKPropertyMap const& map);
    void handleSurfaceParticles(IZKPropertyMap const& map);
    void handleParticleSystemAttachment(ZKUParticleAttachmentEventMessage const& request);

    ZKRParticleManager& mParticles;
    IZKSettingManager& mSettings;
    ZKParticleSystemLoader mLoader;
    ZKSurfaceTypeAttributeMapper const& mSurfaces;
    IZKEntityAttachmentMgr& mAttachments;
    IZKUResourceManager& mResources;
    ZKParticleSystemStopper mStopper;
};
