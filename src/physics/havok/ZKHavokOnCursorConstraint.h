#pragma once
#include "physics/havok/IZKHavokConstraint.h"

#include <memory>

class IZKHavokPhysicsWorld;
class ZKHavokEntityAction;
class ZKHavokEntityActionFactory;
class ZKUTransform;
class hkpRigidBody;

// Drags a held body after the cursor: the body is made weightless and each stepped frame its
// velocities are steered softly toward the target transform's position, its turning held back by
// the entity's rotation restriction. Let go, it stops where it is.
class ZKHavokOnCursorConstraint final : public IZKHavokConstraint
{
public:
    static constexpr float kMaxAcceleration = 1000000.0f;

    // The target is read at every update; the caller keeps it alive.
    ZKHavokOnCursorConstraint(IZKHavokPhysicsWorld& world, ZKHavokEntityActionFactory& actions,
                              ZKUTransform const& target);
    ~ZKHavokOnCursorConstraint() override;
    ZKHavokOnCursorConstraint(ZKHavokOnCursorConstraint const&) = delete;
    ZKHavokOnCursorConstraint& operator=(ZKHavokOnCursorConstraint const&) = delete;

    // False, holding nothing, without a handle body or while already applied.
    bool applyConstraint(IZKHavokConstrainable& constrainable) override;
    void removeConstraint() override;
    // Nothing in a frame the world takes no step.
    void update() override;
    IZKHavokConstraint* clone() const override;

private:
    IZKHavokPhysicsWorld& mWorld;
    ZKHavokEntityActionFactory& mActions;
    hkpRigidBody* mpHeld = nullptr;
    float mRotationRestriction = 0.0f;
    std::unique_ptr<ZKHavokEntityAction> mAntiGravity;
    ZKUTransform const& mTarget;
};
