#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "entity/particle/ZKSwitchableParticleManager.h"
#include "property/keys/eZKSoundSurfaceType.h"

class IZKEntityAttachmentMgr;
class IZKHavokPhysicsWorld;
class IZKPhysicsComponent;
class IZKWorldRayCast;
class ZKStringToken;
class ZKSurfaceTypeAttributeMapper;
class ZKUTimekeeper;
struct ZKRayPickOutput;

// Finds the ground under a moving entity: the entity's footfall sound follows the ground's sound
// surface, and while the entity moves faster than its threshold the ground's "FootstepParticles"
// spawn at the contact point. The ground is looked at every frame the entity is fast, else at most
// every kCheckIntervalMs.
class QXFootstepParticleSpawner : public ZKController
{
public:
    static constexpr unsigned int kCheckIntervalMs = 15;
    static constexpr float kSpawnRate = 100.0f;

    struct Services
    {
        IZKWorldRayCast const& rayCast;
        IZKHavokPhysicsWorld const& physicsWorld;
        ZKSurfaceTypeAttributeMapper const& surfaces;
        ZKUTimekeeper const& timekeeper;
        // Null: the footfall switch is never sent.
        IZKEntityAttachmentMgr const* attachments;
        IZKUResourceManager const& resources;
    };

    QXFootstepParticleSpawner(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                              ZKURefCountedPtr<IZKPhysicsComponent> physics, Services const& services,
                              float velocitySqr);

    void update() override;

    // The "Footfalls" switch value of a sound surface; null for surfaces that keep the last one.
    static ZKStringToken const* getFootfalls(eZKSoundSurfaceType surface);

private:
    bool findGround(ZKRayPickOutput& hit);
    void switchFootfalls(eZKSoundSurfaceType surface);
    // True when the ground's particles now spawn.
    bool spawnOn(ZKRayPickOutput const& hit);

    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKPhysicsComponent> mPhysics;
    Services mServices;
    unsigned int mNextCheckTime;
    float mVelocitySqr;
    ZKSwitchableParticleManager mParticles;
    eZKSoundSurfaceType mSoundSurface = kSoundSurfaceTypeDirt;
};
