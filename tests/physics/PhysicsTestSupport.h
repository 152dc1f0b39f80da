#pragma once
// Shared helpers of the physics tests: a world of the engine's own on a hand-set clock, bodies of
// simple shapes, and a listener that keeps the messages of one type.
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/EntityTestSupport.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/RecordingErrorHandler.h"

#include <memory>
#include <string>
#include <vector>

class PhysicsTestClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

// Keeps a copy of every message of one type, broadcast or targeted at target.
class PhysicsMessageLog final : public ZKUListener
{
public:
    PhysicsMessageLog(IZKUMessageHandler& bus, unsigned int type, unsigned int target = 0)
        : ZKUListener(bus), mType(type), mTarget(target)
    {
        if (target != 0)
        {
            bus.subscribeToTargetedMessage(target, type, this);
        }
        else
        {
            bus.subscribeToMessage(type, this);
        }
    }
    ~PhysicsMessageLog() override
    {
        if (mTarget != 0)
        {
            getMessageHandler().unsubscribeToTargetedMessage(mTarget, mType, this);
        }
        else
        {
            getMessageHandler().unsubscribeToMessage(mType, this);
        }
    }
    // What a trigger message carried when it came.
    struct Trigger
    {
        IZKEntity* entity;
        ZKStringToken bodyName;
        ZKUVector3 velocity;
    };

    void processMessage(ZKUMessage const& message) override
    {
        ++count;
        if (auto const* collision = dynamic_cast<ZKUMsgCollision const*>(&message))
        {
            collisions.push_back(*collision);
        }
        else if (auto const* mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message))
        {
            IZKPropertyMap const& map = *mapMessage->getVal();
            triggers.push_back({map.getPropertyConst<IZKEntity*>(kEntityToken, nullptr),
                                map.getStringToken(kRigidBodyNameToken, ZKStringToken::sEmptyString),
                                map.getPropertyConst<ZKUVector3>(kVelocityToken, ZKUVector3())});
            guids.push_back(map.getUnsignedInt(kGUIDToken, 0u));
        }
    }

    int count = 0;
    std::vector<ZKUMsgCollision> collisions;
    std::vector<Trigger> triggers;
    std::vector<unsigned int> guids;

private:
    unsigned int mType;
    unsigned int mTarget;
};

// The bodies of a scene, as templates that are never simulated themselves.
class PhysicsTestScene final : public IZKGScenePhysics
{
public:
    ~PhysicsTestScene() override
    {
        for (hkpRigidBody* body : bodies)
        {
            body->removeReference();
        }
    }
    void loadPhysicsData(hkRootLevelContainer const&) override {}
    void unload() override {}
    hkpRigidBody* findRigidBody(ZKStringToken const&) const override { return nullptr; }
    hkpRigidBody* getRigidBody(unsigned int index) const override
    {
        return index < bodies.size() ? bodies[index] : nullptr;
    }
    unsigned int getRigidBodyCount() const override { return static_cast<unsigned int>(bodies.size()); }
    bool getZKCustomShapeList(BodyList&, ZKCustomShapeProperties) const override { return false; }
    bool getShapeList(ShapeMap&, eZKCollisionLayer) const override { return false; }
    unsigned int getConstraintCount() const override { return 0; }
    hkpConstraintInstance* getConstraintInstance(unsigned int) const override { return nullptr; }
    float getVolume() const override { return 0.0f; }
    ZKUVector3 getAABBHalfExtents() const override { return halfExtents; }
    hkaRagdollInstance* getRagdollInstance() const override { return ragdoll; }

    std::vector<hkpRigidBody*> bodies;
    // The scene's size, for the overlap queries; none by default.
    ZKUVector3 halfExtents;
    hkaRagdollInstance* ragdoll = nullptr;
};

// A physics component whose scene holds the test's template bodies.
class ScenePhysicsComponent final : public FakePhysicsComponent
{
public:
    IZKGScenePhysics const* getScenePhysics() const override { return &scene; }
    PhysicsTestScene scene;
};

class PhysicsTest : public EntityTest
{
protected:
    PhysicsTest() : mTime(mClock, mClock.now), mWorld(mTime, mBus) {}

    // One frame of ms milliseconds of game time (0: paused), then the world's update.
    void frame(unsigned int ms)
    {
        mClock.now += ms;
        mTime.update();
        mWorld.update();
    }

    // A body in the world on the filter info, owned by the entity of guid (none for 0).
    hkpRigidBody* addBody(hkpShape* shape, hkVector4 position, hkpMotion::MotionType motion,
                          hkUint32 filterInfo, unsigned int guid = 0)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = shape;
        info.m_position = position;
        info.m_motionType = motion;
        info.m_mass = 1.0f;
        info.m_collisionFilterInfo = filterInfo;
        auto* body = new hkpRigidBody(info);
        shape->removeReference();
        if (guid != 0)
        {
            body->addProperty(kOwningEntityProperty, hkpPropertyValue(static_cast<int>(guid)));
        }
        mWorld.getWorld()->addEntity(body);
        body->removeReference();
        return body;
    }
    hkpRigidBody* addSphere(hkVector4 position, hkpMotion::MotionType motion, hkUint32 filterInfo,
                            unsigned int guid = 0)
    {
        return addBody(new hkpSphereShape(0.5f), position, motion, filterInfo, guid);
    }
    hkpRigidBody* addBox(hkVector4 position, hkVector4 halfExtents, hkpMotion::MotionType motion,
                         hkUint32 filterInfo, unsigned int guid = 0)
    {
        return addBody(new hkpBoxShape(halfExtents), position, motion, filterInfo, guid);
    }

    // An entity over the map, added to the world at position, whose scene holds one box of the half
    // extents at the scene's origin (none for zero extents).
    IZKEntity& placeWithBox(ZKURefCountedPtr<IZKPropertyMap> const& map, ZKUVector3 const& position,
                            hkVector4 const& halfExtents)
    {
        ZKURefCountedPtr<ZKEntity> const entity = build(map);
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        ZKUTransform transform;
        transform.setTranslation(position);
        entity->setWorldTransform(transform, false);
        auto* const physics = new ScenePhysicsComponent;
        if (halfExtents.x > 0.0f)
        {
            hkpRigidBodyCinfo info;
            info.m_shape = new hkpBoxShape(halfExtents, 0.0f);
            physics->scene.bodies.push_back(new hkpRigidBody(info));
            info.m_shape->removeReference();
        }
        entity->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(physics),
                            kAllocBucketGeneral);
        return *entity;
    }
    // The same for a new entity, portable for new construction when asked.
    IZKEntity& placeWithBox(unsigned int guid, char const* name, ZKUVector3 const& position,
                            hkVector4 const& halfExtents, bool portable)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = description(guid, name);
        if (portable)
        {
            map->setProperty(kPortableForNewConstructionToken, true, kAllocBucketGeneral);
        }
        return placeWithBox(map, position, halfExtents);
    }

    PhysicsTestClock mClock;
    ZKUTimekeeper mTime;
    RecordingErrorHandler mReports;
    ZKHavokPhysicsWorld mWorld;
};
