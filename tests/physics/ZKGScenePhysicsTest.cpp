// A scene's physics: the bodies of its first system, the properties of its collision nodes, its
// size; and the rigid-body properties entity descriptions give bodies.
#include "physics/scene/ZKGScenePhysics.h"
#include "core/string/ZKStringToken.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokEntityPhysicsData.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/eZKCollisionLayer.h"
#include "resource/eMotionType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Physics data of two systems: boxes of the given full sizes in the first, one sphere in the second.
class ScenePhysicsFixture
{
public:
    // Creates the two systems, then wraps the data as the one named variant of the root. The root
    // points at mVariant inside this object, so what root() returns is usable only while the
    // fixture lives.
    explicit ScenePhysicsFixture(std::vector<hkVector4> const& sizes)
    {
        auto* first = new hkpPhysicsSystem();
        int index = 0;
        for (hkVector4 const& size : sizes)
        {
            hkpRigidBodyCinfo info;
            // Havok boxes take half extents, so a size of 2 x 1 x 1 becomes 1 x 0.5 x 0.5. The
            // zero convex radius adds no margin that would enlarge the measured bounds.
            info.m_shape = new hkpBoxShape({size.x * 0.5f, size.y * 0.5f, size.z * 0.5f, 0.0f}, 0.0f);
            info.m_motionType = hkpMotion::MOTION_FIXED;
            // The second body also carries system group 1 in the upper bits, giving 15 + 65536 =
            // 65551, so a comparison with the plain layer 15 must leave it out.
            info.m_collisionFilterInfo = index == 1 ? hkUint32(15 | (1 << 16)) : hkUint32(15);
            auto* body = new hkpRigidBody(info);
            info.m_shape->removeReference();
            // The index goes up here, after the filter info has used it, so names and filter infos
            // count the same bodies from 0.
            body->setName(("Body" + std::to_string(index++)).c_str());
            first->addRigidBody(body);
            body->removeReference();
        }
        auto* second = new hkpPhysicsSystem();
        hkpRigidBodyCinfo info;
        // A body that must be ignored: counted in, it would raise the body count, the half extent
        // along z and the volume.
        info.m_shape = new hkpSphereShape(1.0f);
        auto* sphere = new hkpRigidBody(info);
        info.m_shape->removeReference();
        second->addRigidBody(sphere);
        sphere->removeReference();
        mData->addPhysicsSystem(first);
        mData->addPhysicsSystem(second);
        // The data keeps its own references to the systems, so the fixture is left owning the data
        // alone.
        first->removeReference();
        second->removeReference();
        mVariant.m_name = "Physics Data";
        mVariant.m_variant = {mData, &hkpPhysicsDataClass};
        mRoot.m_namedVariants = &mVariant;
        mRoot.m_numNamedVariants = 1;
    }
    // Dropping the last reference to the data frees the systems, and with them the bodies and
    // shapes, whose creating references are already gone.
    ~ScenePhysicsFixture() { mData->removeReference(); }

    hkRootLevelContainer const& root() const { return mRoot; }

private:
    hkpPhysicsData* mData = new hkpPhysicsData();
    hkRootLevelContainer::NamedVariant mVariant;
    hkRootLevelContainer mRoot;
};

class RigidBodyPropertiesTest : public PropertyMapTest
{
};
} // namespace

TEST(ZKGScenePhysicsTest, OnlyTheFirstSystemCountsAndItsSizeIsTheLargestBodyPerAxisAndTheSummedVolume)
{
    ScenePhysicsFixture const fixture({{2.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 0.0f}});
    ZKGScenePhysics physics(fixture.root());
    EXPECT_EQ(physics.getRigidBodyCount(), 2u);
    EXPECT_NE(physics.findRigidBody(ZKStringToken("Body1")), nullptr);
    EXPECT_EQ(physics.findRigidBody(ZKStringToken("Nobody")), nullptr);
    // The largest size per axis is 2, 3 and 1, taken from different bodies, and half of that is 1,
    // 1.5 and 0.5.
    ZKUVector3 const half = physics.getAABBHalfExtents();
    EXPECT_NEAR(half.x, 1.0f, 1e-4f);
    EXPECT_NEAR(half.y, 1.5f, 1e-4f);
    EXPECT_NEAR(half.z, 0.5f, 1e-4f);
    // The boxes add up to 2 * 1 * 1 + 1 * 3 * 1 = 5.
    EXPECT_NEAR(physics.getVolume(), 5.0f, 1e-3f);

    // Only the body whose filter info is the layer exactly, without system group.
    IZKGScenePhysics::ShapeMap terrain;
    EXPECT_TRUE(physics.getShapeList(terrain, kCollisionLayerTerrain));
    ASSERT_EQ(terrain.size(), 1u);
    EXPECT_EQ(terrain.begin()->key, 0u);
    IZKGScenePhysics::ShapeMap all;
    // The "all" layer is no wildcard here: it is compared like the others, matches no body, and
    // the call returns false with the map left empty.
    EXPECT_FALSE(physics.getShapeList(all, kCollisionLayerAll));
    EXPECT_EQ(all.size(), 0u);
}

TEST(ZKGScenePhysicsTest, PropertiesGoToBodiesThatLackThemAndCarriersAreListedInReverse)
{
    ScenePhysicsFixture const fixture({{1.0f, 1.0f, 1.0f, 0.0f},
                                       {1.0f, 1.0f, 1.0f, 0.0f},
                                       {1.0f, 1.0f, 1.0f, 0.0f},
                                       {1.0f, 1.0f, 1.0f, 0.0f},
                                       {1.0f, 1.0f, 1.0f, 0.0f},
                                       {1.0f, 1.0f, 1.0f, 0.0f}});
    ZKGScenePhysics physics(fixture.root());
    physics.addPropertyToBodyWithAttributeInt(0, kQueryShapeProperty, 675);
    // Body 0 already has the property, so this value is dropped and 675 stays.
    physics.addPropertyToBodyWithAttributeInt(0, kQueryShapeProperty, 677);
    physics.addPropertyToBodyWithAttributeInt(2, kQueryShapeProperty, 677);
    physics.addPropertyToBodyWithAttributeFloat(5, kQueryShapeProperty, 2.5f);
    EXPECT_EQ(physics.getRigidBody(0)->getProperty(kQueryShapeProperty).getInt(), 675);
    EXPECT_FLOAT_EQ(physics.getRigidBody(5)->getProperty(kQueryShapeProperty).getReal(), 2.5f);
    // Bodies 0, 2 and 5 carry the property, by now as integers and a float alike, and come back as
    // 5, 2, 0. Having the key is what counts, not its value.
    IZKGScenePhysics::BodyList carriers;
    EXPECT_TRUE(physics.getZKCustomShapeList(carriers, kQueryShapeProperty));
    ASSERT_EQ(carriers.size(), 3u);
    EXPECT_EQ(carriers[0], physics.getRigidBody(5));
    EXPECT_EQ(carriers[1], physics.getRigidBody(2));
    EXPECT_EQ(carriers[2], physics.getRigidBody(0));
}

// One body goes through all the cases in turn, so each starts from the motion type the case before
// it left. Keyframed therefore has to turn a dynamic body into a fixed one.
TEST_F(RigidBodyPropertiesTest, RigidBodyPropertiesSetTheBodyAndKeyframedMakesItFixed)
{
    hkpRigidBodyCinfo info;
    info.m_shape = new hkpSphereShape(1.0f);
    auto* body = new hkpRigidBody(info);
    info.m_shape->removeReference();

    struct Case
    {
        eMotionType motion;
        hkpMotion::MotionType expected;
    };
    for (Case const c :
         {Case{kMotionDynamic, hkpMotion::MOTION_DYNAMIC}, Case{kMotionKeyframed, hkpMotion::MOTION_FIXED},
          Case{kMotionNone, hkpMotion::MOTION_FIXED}, Case{kMotionFixed, hkpMotion::MOTION_FIXED}})
    {
        // A fresh map for each case, so that the motion type is the one property set.
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kMotionTypeToken, c.motion, kAllocBucketGeneral);
        ZKHavokEntityPhysicsData::processRigidBodyProperties(*body, *map);
        EXPECT_EQ(body->getMotionType(), c.expected) << c.motion;
    }
    // This map names no motion type, and the body comes out of the loop fixed; the mass of 3 must
    // still read back.
    ZKURefCountedPtr<IZKPropertyMap> map = newMap();
    map->setProperty(kFrictionToken, 0.25f, kAllocBucketGeneral);
    map->setProperty(kMassToken, 3.0f, kAllocBucketGeneral);
    map->setProperty(kCollisionLayerToken, kCollisionLayerKillPlane, kAllocBucketGeneral);
    map->setProperty(kIsTriggerToken, false, kAllocBucketGeneral);
    ZKHavokEntityPhysicsData::processRigidBodyProperties(*body, *map);
    EXPECT_FLOAT_EQ(body->getFriction(), 0.25f);
    EXPECT_FLOAT_EQ(body->getMass(), 3.0f);
    // The kill plane's layer, 12, becomes the whole filter info.
    EXPECT_EQ(body->getCollisionFilterInfo(), 12u);
    EXPECT_FALSE(body->hasProperty(kTriggerShapeProperty));
    // Replaces the false in the same map. A false adds no trigger property at all, so code that
    // asks whether a body is a trigger can test for the key alone.
    map->setProperty(kIsTriggerToken, true, kAllocBucketGeneral);
    ZKHavokEntityPhysicsData::processRigidBodyProperties(*body, *map);
    EXPECT_TRUE(body->hasProperty(kTriggerShapeProperty));
    body->removeReference();
}

TEST(ZKHavokEntityPhysicsDataTest, AScaledShapeIsANewCopyAndTheSourceStaysAsItWas)
{
    auto* sphere = new hkpSphereShape(0.5f);
    // A factor this close to 1 yields null instead of a copy, so a caller must take null as "keep
    // using the source".
    EXPECT_EQ(ZKHavokEntityPhysicsData::scaleShape(*sphere, 1.005f), nullptr);
    // The radius goes from 0.5 to 0.5 * 2 = 1 in the copy.
    hkpShape* const doubled = ZKHavokEntityPhysicsData::scaleShape(*sphere, 2.0f);
    ASSERT_NE(doubled, nullptr);
    EXPECT_NE(doubled, sphere);
    EXPECT_FLOAT_EQ(static_cast<hkpSphereShape*>(doubled)->getRadius(), 1.0f);
    EXPECT_FLOAT_EQ(sphere->getRadius(), 0.5f);
    auto* box = new hkpBoxShape({1.0f, 2.0f, 3.0f, 0.0f});
    hkpShape* const halved = ZKHavokEntityPhysicsData::scaleShape(*box, 0.5f);
    ASSERT_NE(halved, nullptr);
    EXPECT_FLOAT_EQ(static_cast<hkpBoxShape*>(halved)->getHalfExtents().z, 1.5f);
    EXPECT_FLOAT_EQ(box->getHalfExtents().z, 3.0f);
    // Each scaled shape comes with a reference the caller owns, just like the two shapes created
    // here, so all four are released.
    for (hkpShape* shape : {static_cast<hkpShape*>(sphere), doubled, static_cast<hkpShape*>(box), halved})
    {
        shape->removeReference();
    }
}
