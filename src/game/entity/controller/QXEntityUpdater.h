#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "game/entity/controller/QXSubControllers.h"
#include "resource/eMotionType.h"

class IZKPhysicsComponent;

// Drives an entity without a behaviour graph: its sub-controllers run between taking the body
// state from physics and pushing the entity's back. A Fixed entity ("MotionType", read live) runs
// only its first frame and never touches physics. Owns its sub-controllers.
class QXEntityUpdater : public ZKController
{
public:
    // physicsDisabled and motionType point at the entity's live values; either may be null.
    QXEntityUpdater(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle const& entity,
                    QXSubControllers::List subControllers, bool const* physicsDisabled,
                    eMotionType const* motionType, ZKURefCountedPtr<IZKPhysicsComponent> physics);
    ~QXEntityUpdater() override;

    void update() override;
    QXSubControllers::List const& getSubControllers() const { return mSubControllers; }

private:
    bool isFixed() const { return mMotionType != nullptr && *mMotionType == kMotionFixed; }

    ZKEntityHandle mEntity;
    QXSubControllers::List mSubControllers;
    bool mUpdatedOnce = false;
    bool const* mPhysicsDisabled;
    eMotionType const* mMotionType;
    ZKURefCountedPtr<IZKPhysicsComponent> mPhysics;
};
