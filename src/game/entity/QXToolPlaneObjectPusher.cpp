/*
 * Each update gathers the entities in a sphere around the camera, derives one base push from the
 * view direction and the frame time, and applies it to those the filter accepts. The entity list
 * is a member reused between frames.
 */
#include "game/entity/QXToolPlaneObjectPusher.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKRCameraMgr.h"
#include "physics/IZKPhysicsComponent.h"

QXToolPlaneObjectPusher::QXToolPlaneObjectPusher(ZKURefCountedPtr<IZKEntityOperator> filter,
                                                 std::unique_ptr<ZKHavokEntityInSphereCollector> collector,
                                                 IZKRCameraMgr const& cameras, IZKUTimekeeper const& time)
    : mFilter(std::move(filter)), mCollector(std::move(collector)), mCameras(cameras), mTime(time)
{
    mCollected.reserve(kReservedEntities);
}

void QXToolPlaneObjectPusher::update()
{
    auto const* const camera = dynamic_cast<ZKCameraBase const*>(mCameras.getCurrentCamera());
    // Keeps the sphere's radius from going negative: a plane at 2.0 gives 1.5, while one at 0.3
    // would give -0.2.
    if (camera == nullptr || camera->getToolPlaneDistance() < kMargin)
    {
        return;
    }
    mCollector->collectEntities(camera->getPosition(), camera->getToolPlaneDistance() - kMargin, mCollected,
                                kCollisionLayerGameObjectsCollisionOnly);
    ZKUVector3 const base = camera->getViewDir() * mTime.getFrameDeltaInSeconds();
    for (IZKEntity* const entity : mCollected)
    {
        // Without a filter, every collected entity is pushed.
        if (mFilter == nullptr || mFilter->operateOnEnt(*entity))
        {
            push(*entity, base);
        }
    }
    // Emptied at once so that no entity pointer is kept into the next frame.
    mCollected.clear();
}

void QXToolPlaneObjectPusher::push(IZKEntity& entity, ZKUVector3 push)
{
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(entity);
    if (physics == nullptr)
    {
        return;
    }
    ZKUVector3 velocity;
    physics->getLinearVelocity(velocity);
    // A negative dot product means the body moves against the push. With push (0, 0, 0.02) and
    // velocity (0, 0, -1) the impulse becomes (0, 0, 1.02).
    if (push.dot(velocity) < 0.0f)
    {
        push = push - velocity;
    }
    // Flattened after the correction, which can bring in vertical velocity.
    push.y = 0.0f;
    physics->applyImpulse(push);
}
