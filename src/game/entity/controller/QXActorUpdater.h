#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "game/entity/controller/QXSubControllers.h"

class IZKBehaviorComponent;
class IZKPhysicsComponent;
class ZKUTimekeeper;
class ZKUTransform;

// Drives an entity animated by its behaviour graph. Each frame: the body state comes in from
// physics, the graph advances, the sub-controllers run (seeing the transform before this frame's
// root motion), the root motion moves the entity, and the bodies follow (or are only placed while
// "PhysicsDisabled" holds, read live). Owns its sub-controllers.
class QXActorUpdater : public ZKController
{
public:
    // behaviour must not be null; physics may be.
    QXActorUpdater(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle const& entity,
                   ZKURefCountedPtr<IZKBehaviorComponent> behaviour, ZKURefCountedPtr<IZKPhysicsComponent> physics,
                   bool const* physicsDisabled, QXSubControllers::List subControllers, ZKUTimekeeper const& timekeeper);
    ~QXActorUpdater() override;

    void update() override;
    void updateSubcontrollers();
    void updateTransform(float deltaSeconds, ZKUTransform const& transform);
    QXSubControllers::List const& getSubControllers() const { return mSubControllers; }

private:
    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKBehaviorComponent> mBehaviour;
    ZKURefCountedPtr<IZKPhysicsComponent> mPhysics;
    bool const* mPhysicsDisabled;
    QXSubControllers::List mSubControllers;
    ZKUTimekeeper const& mTimekeeper;
};
