#pragma once
#include "core/memory/eAllocBucket.h"
#include "physics/IZKPhysicsEntityActionFactory.h"

class ZKHavokEntityAction;
class hkpWorld;

// A setting's entity actions over the kit world: type 0 pulls against gravity by the description's
// "AntiGravityAmount" (1.0 when absent); any other type makes an action that does nothing. Without
// a world the actions never act.
class ZKHavokEntityActionFactory final : public IZKPhysicsEntityActionFactory
{
public:
    static constexpr float kDefaultAntiGravityAmount = 1.0f;
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(16);

    explicit ZKHavokEntityActionFactory(hkpWorld* world) : mpWorld(world) {}

    IZKPhysicsEntityAction* createEntityAction(int type, IZKPropertyMap const& description) override;
    // An anti-gravity action of that amount; the caller owns it.
    ZKHavokEntityAction* createAntiGravityAction(float amount);

private:
    hkpWorld* mpWorld;
};
