#pragma once
#include "physics/IZKPhysicsShapePool.h"

#include <deque>
#include <memory>

class IZKEntityMgr;
class IZKHavokPhysicsWorld;
class IZKSettingManager;
class IZKTimeProvider;
class IZKUMessageHandler;
class ZKUTransform;
class hkTransform;
class hkpRigidBody;
struct ZKShapeContainer;

// A setting's shapes beside its entities' simulated bodies. Query phantoms follow their entities
// and tell them each frame, with "IncomingObject", which owned bodies overlap them; while an
// entity is "PhysicsSliding" they push those bodies up at random instead, and the slide ends
// slideBumpCap ms or more after the first push, checked in frames with an overlap. Interactable
// copies follow their entities; plain bodies are placed once and stay until the pool is cleaned.
// Containers of an entity that is gone are dropped at the next update.
class ZKPhysicsShapePool : public IZKPhysicsShapePool
{
public:
    static constexpr unsigned int kSlideBumpCap = 99;
    static constexpr float kBumpSideImpulse = 3.0f;
    static constexpr float kBumpUpImpulse = 5.0f;
    static constexpr unsigned int kQuerySceneObjectFilter = 10;

    ZKPhysicsShapePool(IZKHavokPhysicsWorld& world, IZKSettingManager& settings, IZKUMessageHandler& bus,
                       IZKTimeProvider const& clock);
    ~ZKPhysicsShapePool() override;
    ZKPhysicsShapePool(ZKPhysicsShapePool const&) = delete;
    ZKPhysicsShapePool& operator=(ZKPhysicsShapePool const&) = delete;

    // The pool takes references of its own: the caller's body stays the caller's.
    void registerQueryShape(hkpRigidBody* body, ZKEntityHandle& entity, bool query) override;
    void registerShape(hkpRigidBody* interactable, hkpRigidBody* paired, ZKEntityHandle& entity) override;
    void update() override;
    void cleanupShapePool() override;
    bool pointInShapePhantom(hkVector4 const& point, hkpShapePhantom* phantom) override;

    unsigned int getContainerCount() const { return static_cast<unsigned int>(mContainers.size()); }

private:
    void validateParentRelation();
    void updateTransforms();
    void gatherCollisions();
    void gatherCollisions(ZKShapeContainer& container);
    void processCollidingEntity(ZKShapeContainer& container, ZKEntityHandle const& other);
    void updateGameLogic(ZKShapeContainer& container);
    IZKEntityMgr* currentEntities() const;
    static hkTransform kitTransformOf(ZKEntityHandle& entity);

    std::deque<std::unique_ptr<ZKShapeContainer>> mContainers;
    IZKHavokPhysicsWorld& mWorld;
    IZKSettingManager& mSettings;
    IZKUMessageHandler& mBus;
    IZKTimeProvider const& mClock;
};
