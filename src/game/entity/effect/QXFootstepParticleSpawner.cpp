/*
 * Casts a ray from an entity along gravity to learn what it stands over, then drives two outputs
 * from the hit: a sound switch on the entity's emitter and particles at the contact point. Each
 * update decides from the velocity and the clock whether to cast, sends the switch only when the
 * sound surface differs from the remembered one, and spawns only while fast. An update that does
 * not end in a spawn clears the current particles, so slowing down or losing the ground stops
 * them.
 */
#include "game/entity/effect/QXFootstepParticleSpawner.h"

#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKRayPickOutput.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundEmitterEntityAttachment.h"
#include "sound/ZKSurfaceTypeAttributeMapper.h"

// physics must not be null, since update() uses it unchecked. The next check time starts at the
// current game time, so the first update is already due, even for an entity at rest.
QXFootstepParticleSpawner::QXFootstepParticleSpawner(IZKUMessageHandler& bus, unsigned int id,
                                                     ZKEntityHandle const& entity,
                                                     ZKURefCountedPtr<IZKPhysicsComponent> physics,
                                                     Services const& services, float velocitySqr)
    : ZKController(bus, id), mEntity(entity), mPhysics(std::move(physics)), mServices(services),
      mNextCheckTime(services.timekeeper.getGameTime()), mVelocitySqr(velocitySqr),
      mParticles(bus, services.resources)
{
}

// The results point to function statics, so they stay valid after the call and are not the
// caller's to free.
ZKStringToken const* QXFootstepParticleSpawner::getFootfalls(eZKSoundSurfaceType surface)
{
    static ZKStringToken const sSnow("Snow");
    static ZKStringToken const sDirt("Dirt");
    static ZKStringToken const sGrass("Grass");
    static ZKStringToken const sIce("Ice");
    static ZKStringToken const sWater("Water");
    switch (surface)
    {
    case kSoundSurfaceTypeSnowLoose:
    case kSoundSurfaceTypeSnowPacked:
        return &sSnow;
    case kSoundSurfaceTypeDirt:
        return &sDirt;
    case kSoundSurfaceTypeGrass:
        return &sGrass;
    case kSoundSurfaceTypeIce:
        return &sIce;
    case kSoundSurfaceTypeWater:
        return &sWater;
    default:
        return nullptr;
    }
}

void QXFootstepParticleSpawner::update()
{
    ZKUVector3 velocity;
    mPhysics->getLinearVelocity(velocity);
    // Both sides are squared: a threshold of 4 means faster than 2, and exactly 2 is not fast.
    bool const fast = velocity.lengthSqr() > mVelocitySqr;
    unsigned int const now = mServices.timekeeper.getGameTime();
    bool const due = now >= mNextCheckTime;
    if (due)
    {
        mNextCheckTime = now + kCheckIntervalMs;
    }
    ZKRayPickOutput hit;
    // A fast entity casts on every update because its particles need a fresh contact point; a slow
    // one casts only when due, to keep the sound switch current.
    if ((fast || due) && findGround(hit))
    {
        auto const surface = static_cast<eZKSoundSurfaceType>(hit.surfaceSound);
        if (surface != mSoundSurface)
        {
            switchFootfalls(surface);
        }
        if (fast && spawnOn(hit))
        {
            return;
        }
    }
    mParticles.clearCurrentParticles();
}

bool QXFootstepParticleSpawner::findGround(ZKRayPickOutput& hit)
{
    IZKEntity const* const entity = mEntity.getConst();
    if (entity == nullptr)
    {
        return false;
    }
    ZKUVector3 const from = entity->getWorldTranslation();
    // The gravity vector is the ray itself, so its length sets the reach: with gravity (0, -10,
    // 0), ground more than 10 units below the entity's origin is not found.
    ZKUVector3 const to = from + mServices.physicsWorld.getGlobalGravity();
    return mServices.rayCast.castRay(kCollisionLayerRayCollidesWithOnlyWorld, from, to, hit);
}

void QXFootstepParticleSpawner::switchFootfalls(eZKSoundSurfaceType surface)
{
    // Stored before the early return, so a surface without a switch value is remembered too:
    // grass, then such a surface, then grass sends Grass again.
    mSoundSurface = surface;
    static ZKStringToken const sFootfalls("Footfalls");
    ZKStringToken const* const footfalls = getFootfalls(surface);
    IZKEntity const* const entity = mEntity.getConst();
    if (footfalls == nullptr || entity == nullptr || mServices.attachments == nullptr)
    {
        return;
    }
    // Asked at each change rather than kept: the attachment may go before this controller does.
    auto const* const sound =
        dynamic_cast<IZKSoundEmitterEntityAttachment const*>(mServices.attachments->findSoundAttachmentForChild(*entity));
    IZKSoundEmitter* const emitter = sound != nullptr ? sound->getEmitter() : nullptr;
    if (emitter != nullptr)
    {
        emitter->sendSoundPropertyValueToSoundMgr(sFootfalls, *footfalls);
    }
}

bool QXFootstepParticleSpawner::spawnOn(ZKRayPickOutput const& hit)
{
    auto const* const name = mServices.surfaces
                                 .getSurfaceProperty(static_cast<eZKSurfaceType>(hit.surfaceType), kFootstepParticlesToken)
                                 .tryGet<ZKUResourceName>();
    // Returning false makes update() clear whatever the previous surface left running.
    if (name == nullptr || !name->isValid())
    {
        return false;
    }
    mParticles.setParticleSystem(*name);
    ZKParameterizableParticleSystem* const particles = mParticles.getCurrentParticles();
    if (particles == nullptr)
    {
        return false;
    }
    particles->setTransform(hit.position, hit.normal);
    particles->setRateToSpawn(kSpawnRate);
    return true;
}
