#pragma once

class IZKPhysicsEntityAction;
class IZKPropertyMap;

// Makes the physics side's entity actions by type.
class IZKPhysicsEntityActionFactory
{
public:
    // Type 0: anti-gravity, whose strength is the map's "AntiGravityAmount".
    static constexpr int kAntiGravityAction = 0;

    virtual ~IZKPhysicsEntityActionFactory() = default;
    // A new action the caller owns; one of an unknown type does nothing.
    virtual IZKPhysicsEntityAction* createEntityAction(int type, IZKPropertyMap const& description) = 0;
};
