#pragma once
#include "physics/IZKPhysicsEntityActionFactory.h"

class hkpWorld;

// A setting's entity actions over the kit world: type 0 pulls against gravity by the description's
// "AntiGravityAmount" (1.0 when absent); any other type makes an action that does nothing. Without
// a world the actions never act.
class ZKHavokEntityActionFactory final : public IZKPhysicsEntityActionFactory
{
public:
    static constexpr float kDefaultAntiGravityAmount = 1.0f;

    explicit ZKHavokEntityActionFactory(hkpWorld* world) : mpWorld(world) {}

    IZKPhysicsEntityAction* createEntityAction(int type, IZKPropertyMap const& description) override;

private:
    hkpWorld* mpWorld;
};
