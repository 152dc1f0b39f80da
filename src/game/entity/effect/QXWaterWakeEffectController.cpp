/*
 * Sends a wake as two messages, one for particles and one for sound, that share a single property
 * map, so the values written there each time serve both. The constructor builds that map and takes
 * direct pointers to its transform and to the entity's in-water flag. Each update() first resolves
 * the entity, then asks canUpdate(), which leaves the squared speed in mLastSpeedSqr for
 * handleParticles() to pick the system by, and so has to run first.
 */
#include "game/entity/effect/QXWaterWakeEffectController.h"

#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
constexpr eAllocBucket kAllocBucketWake = static_cast<eAllocBucket>(13);
} // namespace

// Members are initialised in the header's order, so mMessageMap must stay declared above the
// transform pointer and the two messages taken from it.
QXWaterWakeEffectController::QXWaterWakeEffectController(IZKUMessageHandler& bus, unsigned int id,
                                                         ZKEntityHandle const& entity,
                                                         ZKURefCountedPtr<IZKPhysicsComponent> physics,
                                                         ZKUTimekeeper const& timekeeper, unsigned int blockingMs,
                                                         QXAnimalSpeedToParticleMap const& speedMap, float minSpeed)
    : ZKController(bus, id), mBus(bus), mEntity(entity), mBlockTimer(timekeeper, blockingMs),
      mMessageMap(createMessagePropMap(entity.getGUID())),
      mMessageTransform(mMessageMap->getPropertyPointer<ZKUTransform>(kTransformToken)),
      mParticleMessage(mMessageMap),
      mSoundMessage(ZKUMsg::PlaySoundFromEntityData, mMessageMap), mPhysics(std::move(physics)),
      mSpeedMap(speedMap), mMinSpeedSqr(minSpeed * minSpeed)
{
    if (IZKEntity* const self = mEntity.operator->())
    {
        // The flag is created when absent so that the pointer taken below has something to point
        // at. If the entity does not resolve here, mInWater stays null and canUpdate() answers
        // false from then on.
        if (self->getPropertyPointerConst<bool>(kInWaterToken) == nullptr)
        {
            self->setProperty(kInWaterToken, false, kAllocBucketWake);
        }
        mInWater = self->getPropertyPointerConst<bool>(kInWaterToken);
    }
}

ZKURefCountedPtr<IZKPropertyMap> QXWaterWakeEffectController::createMessagePropMap(unsigned int guid) const
{
    ZKURefCountedPtr<IZKPropertyMap> const map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketWake);
    map->setProperty(kEntitySoundDataKeyToken, kWaterWakeSoundToken, kAllocBucketWake);
    map->setProperty(kGUIDToken, guid, kAllocBucketWake);
    // This entry must exist before the constructor asks for its address; update() later overwrites
    // it through that pointer.
    map->setProperty(kTransformToken, ZKUTransform(), kAllocBucketWake);
    map->setProperty(kParticleSystemToken, ZKUResourceName(), kAllocBucketWake);
    return map;
}

bool QXWaterWakeEffectController::canUpdate()
{
    if (mInWater == nullptr || !*mInWater || !mBlockTimer.compare())
    {
        return false;
    }
    // The restart comes before the speed test, so a look that finds the entity too slow also uses
    // up a blocking period.
    mBlockTimer.reset();
    ZKUVector3 velocity;
    mPhysics->getLinearVelocity(velocity);
    // Squared values on both sides avoid a square root: a minimum of 3 is kept as 9, and a
    // velocity of (0, 0, 4) gives 16 and passes.
    mLastSpeedSqr = velocity.lengthSqr();
    return mLastSpeedSqr >= mMinSpeedSqr;
}

void QXWaterWakeEffectController::update()
{
    IZKEntity const* const entity = mEntity.getConst();
    // The null test has to come first, because canUpdate() reads the flag through a pointer into
    // the entity's own property.
    if (entity == nullptr || !canUpdate())
    {
        return;
    }
    *mMessageTransform = entity->getWorldTransform();
    handleParticles();
    mBus.dispatchMessage(mSoundMessage);
}

void QXWaterWakeEffectController::handleParticles()
{
    mMessageMap->getProperty<ZKUResourceName>(kParticleSystemToken) = mSpeedMap.mapSpeedToParticleSystem(mLastSpeedSqr);
    mBus.dispatchMessage(mParticleMessage);
}
