#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physics/havok/IZKHavokConstraint.h"

class ZKUTransform;
class hkpConstraintInstance;
class hkpRagdollConstraintData;
class hkpRigidBody;
class hkpWorld;

// Pins the handle body of an entity to a small keyframed anchor that follows the target transform
// through a soft limb joint. The anchor stops where the world blocks its way to the target, and
// once it is more than kFollowDistance from the handle the entity's bodies are pulled after it.
class ZKHavokBallAndSocketConstraint final : public IZKHavokConstraint
{
public:
    static constexpr float kAnchorRadius = 0.1f;
    static constexpr float kAnchorMass = 0.1f;
    static constexpr float kConeLimit = 2.51327419f;
    static constexpr float kStrength = 0.15f;
    static constexpr float kMaxFrictionTorque = 5.0f;
    static constexpr float kFollowDistance = 1.0f / 6.0f;
    static constexpr hkUint32 kAnchorFilterInfo = 18;

    // The target is read at every update; the caller keeps it alive.
    ZKHavokBallAndSocketConstraint(hkpWorld& world, ZKUTransform const& target);
    ~ZKHavokBallAndSocketConstraint() override;
    ZKHavokBallAndSocketConstraint(ZKHavokBallAndSocketConstraint const&) = delete;
    ZKHavokBallAndSocketConstraint& operator=(ZKHavokBallAndSocketConstraint const&) = delete;

    // False, holding nothing, without a handle body in this world or while already applied.
    bool applyConstraint(IZKHavokConstrainable& constrainable) override;
    void removeConstraint() override;
    void update() override;
    IZKHavokConstraint* clone() const override;

    hkpRigidBody const& getAnchor() const { return *mpAnchor; }

private:
    hkpWorld& mWorld;
    hkpRigidBody* mpAnchor;
    hkpRagdollConstraintData* mpJoint;
    hkpConstraintInstance* mpInstance = nullptr;
    hkpRigidBody* mpHeld = nullptr;
    IZKHavokConstrainable* mpConstrainable = nullptr;
    ZKUTransform const& mTarget;
    hkUint32 mHeldFilterInfo = 0;
};
