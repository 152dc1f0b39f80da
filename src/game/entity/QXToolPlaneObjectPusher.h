#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKEntityOperator.h"
#include "physics/havok/ZKHavokEntityInSphereCollector.h"

#include <memory>

class IZKRCameraMgr;
class IZKUTimekeeper;
class ZKUVector3;

// Keeps loose objects out of the space between the camera and the tool plane, where the player's
// tools and carried objects move: every frame the objects on the game-object layer within the
// plane's distance less a margin are pushed along the view, losing what moves them towards the
// camera. Only a camera made from a description has a tool plane; with none nothing is pushed.
class QXToolPlaneObjectPusher
{
public:
    static constexpr float kMargin = 0.5f;
    static constexpr std::size_t kReservedEntities = 10;

    // The filter says which entities may be pushed (the carried ones may not).
    QXToolPlaneObjectPusher(ZKURefCountedPtr<IZKEntityOperator> filter,
                            std::unique_ptr<ZKHavokEntityInSphereCollector> collector, IZKRCameraMgr const& cameras,
                            IZKUTimekeeper const& time);
    virtual ~QXToolPlaneObjectPusher() = default;
    QXToolPlaneObjectPusher(QXToolPlaneObjectPusher const&) = delete;
    QXToolPlaneObjectPusher& operator=(QXToolPlaneObjectPusher const&) = delete;

    virtual void update();

private:
    // Each entity's push starts from the frame's own, never from another entity's correction.
    static void push(IZKEntity& entity, ZKUVector3 push);

    ZKURefCountedPtr<IZKEntityOperator> mFilter;
    std::unique_ptr<ZKHavokEntityInSphereCollector> mCollector;
    IZKRCameraMgr const& mCameras;
    IZKUTimekeeper const& mTime;
    ZKHavokEntityInCollidableCollector::EntityList mCollected;
};
