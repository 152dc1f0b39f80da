/*
 * Exercises how the attachment manager tracks entities whose bodies are held by another body. Each
 * test builds entities with one rigid body each, attaches bodies through the kit's own attachment
 * manager, then lets update notice the change, or sends a cleanup message. The outcome is read
 * from three places: the manager's list of attached entities, the attached flag on the entity, and
 * the inertia of its body.
 */
#include "animation/behaviour/ZKHavokBehavioralAttachmentManager.h"

#include "animation/behaviour/RecordingBus.h"
#include "behaviour/hkbAttachmentManager.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physkit/hkMatrix3.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpSphereShape.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/FakePhysicsWorld.h"

#include <gtest/gtest.h>

namespace
{
// Entities owning one body each (key 800), with their own inertia.
class ZKHavokBehavioralAttachmentManagerTest : public testing::Test
{
protected:
    ZKHavokBehavioralAttachmentManagerTest() { manager.init(&mManager); }
    // The bodies are raw pointers that start with one reference from new, and it is given back
    // here. This body runs before members are destroyed, so the shape the bodies point to is still
    // alive.
    ~ZKHavokBehavioralAttachmentManagerTest() override
    {
        for (hkpRigidBody* body : bodies)
        {
            body->removeReference();
        }
    }

    // Builds an entity and a body tied together only by the GUID stored as a body property. Each
    // GUID should be used once per test, as it is the key for finding the entity again.
    hkpRigidBody* owned(unsigned int guid, float inertia)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = maps.createPropertyMap(kAllocBucketGeneral);
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(map));
        // The local reference ends when this function returns, so the entity manager has to keep
        // the entity for attachedFlag to find it later.
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        hkpRigidBodyCinfo info;
        info.m_shape = &shape;
        auto* const body = new hkpRigidBody(info);
        hkpPropertyValue owner;
        owner.setInt(static_cast<int>(guid));
        body->addProperty(kOwningEntityProperty, owner);
        body->setInertiaLocal(diagonal(inertia));
        bodies.push_back(body);
        return body;
    }
    static hkMatrix3 diagonal(float value)
    {
        hkMatrix3 m;
        m.m_col0.x = value;
        m.m_col1.y = value;
        m.m_col2.z = value;
        return m;
    }
    // One entry stands for the whole matrix, because owned gives all three diagonal entries the
    // same value.
    static float inertiaOf(hkpRigidBody const& body)
    {
        hkMatrix3 m;
        body.getInertiaLocal(m);
        return m.m_col0.x;
    }
    bool attachedFlag(unsigned int guid)
    {
        // The lookup result is used unchecked, so the GUID must come from an earlier call to
        // owned. A flag that was never set reads as false.
        return mManager.getEntityByGUID(guid)->getBool(kIsAttachedToken, false);
    }
    static hkbHandle handle(hkpRigidBody* body)
    {
        hkbHandle h;
        h.m_rigidBody = body;
        return h;
    }

    RecordingBus mBus;
    TestEntityMgr mManager{mBus};
    ZKPropertyMapFactory maps;
    hkpSphereShape shape{0.5f};
    std::vector<hkpRigidBody*> bodies;
    FakePhysicsWorld world;
    // Declared after world and mBus, which it is constructed from.
    ZKHavokBehavioralAttachmentManager manager{world, mBus};
};
} // namespace

TEST_F(ZKHavokBehavioralAttachmentManagerTest, HeldEntitiesAreFlaggedCalmedAndRestoredEachToItsOwnInertia)
{
    hkpRigidBody* const animal = owned(1, 4.0f);
    hkpRigidBody* const toy = owned(2, 2.0f);
    hkpRigidBody* const stick = owned(3, 3.0f);
    hkbAttachmentManager& kit = *manager.getAttachmentManager();
    // The first handle is the holder and the second the held body, so entity 1 carries both 2 and
    // 3.
    kit.attachHandles(handle(animal), handle(toy));
    kit.attachHandles(handle(animal), handle(stick));

    // A frame without a physics step leaves the attachments unnoticed.
    world.totalStep = 0.0f;
    manager.update();
    EXPECT_TRUE(manager.getAttachedEntities().empty());
    EXPECT_FALSE(attachedFlag(2));

    world.totalStep = 1.0f / 30.0f;
    manager.update();
    ASSERT_EQ(manager.getAttachedEntities().size(), 2u);
    EXPECT_TRUE(attachedFlag(2) && attachedFlag(3));
    // Held bodies are raised to an inertia of 10, whatever they had before, while the holder keeps
    // its 4.
    EXPECT_FLOAT_EQ(inertiaOf(*toy), 10.0f);
    EXPECT_FLOAT_EQ(inertiaOf(*stick), 10.0f);
    EXPECT_FLOAT_EQ(inertiaOf(*animal), 4.0f);
    ZKEntityHandle answer;
    EXPECT_TRUE(manager.entityIsAttachee(ZKEntityHandle(3, &mManager), answer));
    EXPECT_EQ(answer.getGUID(), 1u);
    // The same answer variable still holds GUID 1 from the call above, so reading 0 afterwards
    // proves that a failed query clears it.
    EXPECT_FALSE(manager.entityIsAttachee(ZKEntityHandle(1, &mManager), answer));
    EXPECT_EQ(answer.getGUID(), 0u);

    // Both let go in one frame get back what was saved for each.
    kit.detachAttachee(toy);
    kit.detachAttachee(stick);
    manager.update();
    EXPECT_TRUE(manager.getAttachedEntities().empty());
    EXPECT_FALSE(attachedFlag(2) || attachedFlag(3));
    // The toy started at 2 and the stick at 3. The different values would expose a single shared
    // saved inertia or two swapped ones.
    EXPECT_FLOAT_EQ(inertiaOf(*toy), 2.0f);
    EXPECT_FLOAT_EQ(inertiaOf(*stick), 3.0f);
}

TEST_F(ZKHavokBehavioralAttachmentManagerTest, CleanUpForgetsFreedEntitiesWithoutTouchingThem)
{
    hkpRigidBody* const animal = owned(1, 4.0f);
    hkpRigidBody* const toy = owned(2, 2.0f);
    hkbAttachmentManager& kit = *manager.getAttachmentManager();
    kit.attachHandles(handle(animal), handle(toy));
    // The attachment has to be noticed here first, or there would be no flag and no changed
    // inertia to leave behind.
    manager.update();
    kit.detachAttachee(toy);
    // Sent before another update, which would otherwise see the detached toy and restore it. The 2
    // is the toy's GUID.
    manager.processMessage(ZKUGUIDMessage(ZKUMsg::AttachmentCleanup, 2));
    EXPECT_TRUE(manager.getAttachedEntities().empty());
    // The entity was forgotten, not restored.
    EXPECT_TRUE(attachedFlag(2));
    EXPECT_FLOAT_EQ(inertiaOf(*toy), 10.0f);
}
