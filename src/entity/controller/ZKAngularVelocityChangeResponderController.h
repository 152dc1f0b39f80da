#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "entity/ZKController.h"
#include "physics/IZKPhysicsComponent.h"

#include <vector>

class IZKUpdateable;
class ZKEntityHandle;

// Runs its updaters (a sound, say) whenever the axis of its entity's spin turns between two
// frames by more than the minimum change allows: when the cosine of the turn is below
// minChange². A body at rest runs nothing and keeps the last axis. Owns its updaters.
class ZKAngularVelocityChangeResponderController final : public ZKController
{
public:
    static constexpr eAllocBucket kAllocBucketUpdaters = static_cast<eAllocBucket>(49);
    using Updaters = std::vector<IZKUpdateable*, ZKAllocator<IZKUpdateable*, kAllocBucketUpdaters>>;

    // The entity holds a "PhysicsComponent".
    ZKAngularVelocityChangeResponderController(IZKUMessageHandler& handler, unsigned int id,
                                               ZKEntityHandle& entity, Updaters const& updaters,
                                               float minChange);
    ~ZKAngularVelocityChangeResponderController() override;

    void update() override;

private:
    ZKURefCountedPtr<IZKPhysicsComponent> mPhysics;
    Updaters mUpdaters;
    float mThreshold;
    ZKUVector3 mLastDirection;
};
