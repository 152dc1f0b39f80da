#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "game/entity/effect/QXAnimalSpeedToParticleMap.h"
#include "logic/rules/ZKTimeOutComparison.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "property/value/ZKPropertyMapMessage.h"

class IZKPhysicsComponent;
class ZKUTransform;

// While the entity is in water and moves at "MinSpeed" or faster, fires a wake at it (the small or
// the large system by speed) with the entity's "WaterWakeSound", at most once each time more than
// "MinimumBlockingMS" have passed since the last look.
class QXWaterWakeEffectController : public ZKController
{
public:
    // The entity gets "InWater" (false) when it has none.
    QXWaterWakeEffectController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                ZKURefCountedPtr<IZKPhysicsComponent> physics, ZKUTimekeeper const& timekeeper,
                                unsigned int blockingMs, QXAnimalSpeedToParticleMap const& speedMap, float minSpeed);

    void update() override;
    // False out of water, or within the blocking time; else restarts the blocking time and answers
    // whether the entity is fast enough.
    bool canUpdate();

private:
    void handleParticles();
    ZKURefCountedPtr<IZKPropertyMap> createMessagePropMap(unsigned int guid) const;

    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    ZKTimeOutComparison mBlockTimer;
    ZKURefCountedPtr<IZKPropertyMap> mMessageMap;
    ZKUTransform* mMessageTransform;
    ZKUParticleAtTransformEventMessage mParticleMessage;
    ZKPropertyMapMessage mSoundMessage;
    ZKURefCountedPtr<IZKPhysicsComponent> mPhysics;
    QXAnimalSpeedToParticleMap mSpeedMap;
    float mMinSpeedSqr;
    float mLastSpeedSqr = 0.0f;
    bool const* mInWater = nullptr;
};
