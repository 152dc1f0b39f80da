// The portable entities standing inside a container's footprint.
#include "PhysicsTestSupport.h"

#include "physics/havok/ZKSelectContainedEntitiesOp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ContainedTestPhysics final : public FakePhysicsComponent
{
public:
    IZKGScenePhysics const* getScenePhysics() const override { return &scene; }
    PhysicsTestScene scene;
};

class ZKSelectContainedEntitiesOpTest : public PhysicsTest
{
protected:
    // An entity at position whose scene holds one box of the half extents at the scene's origin
    // (none for zero extents).
    IZKEntity& place(unsigned int guid, char const* name, ZKUVector3 const& position, hkVector4 const& halfExtents,
                     bool portable)
    {
        IZKEntity& entity = spawn(guid, name);
        ZKUTransform transform;
        transform.setTranslation(position);
        entity.setWorldTransform(transform, false);
        auto* const physics = new ContainedTestPhysics;
        if (halfExtents.x > 0.0f)
        {
            hkpRigidBodyCinfo info;
            info.m_shape = new hkpBoxShape(halfExtents, 0.0f);
            physics->scene.bodies.push_back(new hkpRigidBody(info));
            info.m_shape->removeReference();
        }
        entity.setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(physics),
                           kAllocBucketGeneral);
        if (portable)
        {
            entity.setProperty(kPortableForNewConstructionToken, true, kAllocBucketGeneral);
        }
        return entity;
    }
    std::vector<std::string> contained(IZKEntity& container)
    {
        ZKSelectContainedEntitiesOp::HandleList found;
        ZKSelectContainedEntitiesOp op(found, ZKEntityHandle(&container, &mManager), mManager);
        mManager.operateOnEntities(op);
        std::vector<std::string> names;
        for (ZKEntityHandle const& handle : found)
        {
            names.emplace_back(handle.getConst()->getName().getStr().c_str());
        }
        return names;
    }
};
} // namespace

// A flat pen (its floor one thin box) holds what stands inside its x and z, at any height; what
// overhangs its edge, is not portable or has no bodies is left out, and so is the pen itself.
TEST_F(ZKSelectContainedEntitiesOpTest, APenHoldsThePortableEntitiesInsideItsFootprint)
{
    IZKEntity& pen = place(1, "Pen", {10.0f, 0.0f, 0.0f}, {2.0f, 0.001f, 2.0f, 0.0f}, false);
    place(2, "Crate", {11.0f, 5.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
    place(3, "Overhanging", {11.8f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
    place(4, "Fixed", {10.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, false);
    place(5, "Bodiless", {10.0f, 0.0f, 0.0f}, {}, true);
    place(6, "Elsewhere", {-10.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
    EXPECT_EQ(contained(pen), std::vector<std::string>{"Crate"});

    ZKUVector3 min;
    ZKUVector3 max;
    ASSERT_TRUE(ZKSelectContainedEntitiesOp::getBounds(pen, min, max));
    EXPECT_NEAR(min.y, -1.001f, 1e-4f) << "a flat pen is made 2 high";
    EXPECT_NEAR(max.y, 1.001f, 1e-4f);
    EXPECT_NEAR(min.x, 8.0f, 1e-4f);
    EXPECT_NEAR(max.z, 2.0f, 1e-4f);
}

// A container without bodies contains nothing, even an entity standing where it is.
TEST_F(ZKSelectContainedEntitiesOpTest, AContainerWithoutBodiesHoldsNothing)
{
    IZKEntity& empty = place(1, "Empty", {0.0f, 0.0f, 0.0f}, {}, false);
    place(2, "Crate", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
    EXPECT_TRUE(contained(empty).empty());
}
