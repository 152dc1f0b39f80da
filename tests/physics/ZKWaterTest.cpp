// The setting's water: volumes made from fluid bodies, buoyancy and drag of the bodies in them,
// what a proxy phantom learns of its depth, point queries and removal by entity.
#include "PhysicsTestSupport.h"

#include "core/math/ZKUPlane.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "physics/havok/WaterPhantom.h"
#include "physics/havok/ZKWater.h"
#include "physics/havok/ZKWaterBody.h"
#include "physkit/hkpAabbPhantom.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float kWaterTestDt = 1.0f / 30.0f;

class ZKWaterTest : public PhysicsTest
{
protected:
    // A water volume over a fixed box (without convex radius) of the half extents at the centre.
    void addVolume(hkVector4 centre, hkVector4 halfExtents, eZKCollisionLayer layer, unsigned int entity)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpBoxShape(halfExtents, 0.0f);
        info.m_position = centre;
        info.m_motionType = hkpMotion::MOTION_FIXED;
        hkpRigidBody body(info);
        info.m_shape->removeReference();
        mWater.registerWaterShape(body, layer, ZKUTransform::identity(), entity);
    }
    WaterPhantom& pond(unsigned int index = 0) { return *mWater.getBody(index).getPhantom(); }

    // A unit cube of mass 1 owned by entity 77, whose volume property makes its density 1 (under
    // the floor of 85).
    hkpRigidBody* addFloatable(float x, float centreY, float volume = 1.0f, unsigned int owner = 77)
    {
        hkpRigidBody* const body = addBody(new hkpBoxShape({0.5f, 0.5f, 0.5f, 0.0f}, 0.0f),
                                           {x, centreY, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, owner);
        hkpPropertyValue value;
        value.setReal(volume);
        body->addProperty(kVolumeProperty, value);
        return body;
    }

    ZKWater mWater{*mWorld.getWorld(), mBus, mReports, {}, true};
};

TEST_F(ZKWaterTest, AVolumeTakesTheBoxOfItsBodyAndItsUpAxisFromGravity)
{
    addVolume({2.0f, -5.0f, 0.0f, 0.0f}, {4.0f, 5.0f, 3.0f, 0.0f}, kCollisionLayerWater, 9);
    ASSERT_EQ(mWater.getBodyCount(), 1u);
    hkAabb const& box = pond().getAabb();
    EXPECT_FLOAT_EQ(box.m_min.x, -2.0f);
    EXPECT_FLOAT_EQ(box.m_max.y, 0.0f);
    EXPECT_FLOAT_EQ(box.m_max.z, 3.0f);
    EXPECT_EQ(pond().getUpAxis(), 1);
    EXPECT_FLOAT_EQ(pond().getWaterLevel(), 0.0f);
}

// Fully under, a light body is lifted by 300 m g / 85; at 85 / 300 of its height under, the lift
// equals its weight; above the water nothing acts.
TEST_F(ZKWaterTest, ALightBodyIsLiftedByTheDensityFloorAndBalancesAt28Percent)
{
    addVolume({0.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWater, 9);
    float const g = 9.8f;
    struct Case
    {
        float submersion;
        float lift;
    };
    for (Case const c : {Case{1.0f, ZKWater::kWaterDensity * g / WaterPhantom::kDensityFloor},
                         Case{WaterPhantom::kDensityFloor / ZKWater::kWaterDensity, g}, Case{0.0f, 0.0f}})
    {
        hkpRigidBody* const body = addFloatable(0.0f, 0.5f - c.submersion);
        pond().applyBuoyancy(*body, kWaterTestDt);
        EXPECT_NEAR(body->getLinearVelocity().y, c.lift * kWaterTestDt, 1e-4f) << c.submersion;
        mWorld.getWorld()->removeEntity(body);
    }
    EXPECT_TRUE(mReports.reports.empty());
}

TEST_F(ZKWaterTest, DragSlowsAMovingBodyInWater)
{
    addVolume({0.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWater, 9);
    hkpRigidBody* const body = addFloatable(0.0f, -3.0f);
    body->setLinearVelocity({2.0f, 0.0f, 0.0f, 0.0f});
    pond().applyBuoyancy(*body, kWaterTestDt);
    // F = -m |v| v over the step.
    EXPECT_NEAR(body->getLinearVelocity().x, 2.0f - 4.0f * kWaterTestDt, 1e-4f);
}

// A body without a usable volume would divide by zero: it is left alone, with one report.
TEST_F(ZKWaterTest, ABodyWithoutAVolumeIsNotFloatedAndReportedOnce)
{
    addVolume({0.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWater, 9);
    hkpRigidBody* const zero = addFloatable(0.0f, -3.0f, 0.0f);
    hkpRigidBody* const none = addSphere({3.0f, -3.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    for (int i = 0; i < 2; ++i)
    {
        pond().applyBuoyancy(*zero, kWaterTestDt);
        pond().applyBuoyancy(*none, kWaterTestDt);
    }
    EXPECT_FLOAT_EQ(zero->getLinearVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(none->getLinearVelocity().y, 0.0f);
    EXPECT_EQ(mReports.reports.size(), 2u);
}

// After each step the water floats what lies in it; the water layer's volumes say which entity is
// in, those of other layers float without saying.
TEST_F(ZKWaterTest, AfterEachStepBodiesInWaterAreFloatedAndAnnounced)
{
    addVolume({0.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWater, 9);
    addVolume({20.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWaterSurface, 10);
    PhysicsMessageLog const announced(mBus, ZKUMsg::EntityCollidesWithWaterVolume);
    hkpRigidBody* const swimmer = addFloatable(0.0f, -2.0f);
    hkpRigidBody* const other = addFloatable(20.0f, -2.0f, 1.0f, 88);
    // The phantoms list what overlaps them after the first step; the second floats it.
    frame(33);
    frame(33);
    EXPECT_GT(swimmer->getLinearVelocity().y, 0.0f) << "lifted more than gravity pulls";
    EXPECT_GT(other->getLinearVelocity().y, 0.0f);
    EXPECT_EQ(announced.guids, std::vector<unsigned int>{77u});
}

// A proxy phantom learns its submersion; it counts as in water only above 5 percent.
TEST_F(ZKWaterTest, AProxyPhantomIsInWaterOnlyAboveFivePercent)
{
    addVolume({0.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWater, 9);
    for (float const under : {0.05f, 0.06f, 1.0f})
    {
        hkpAabbPhantom proxy(hkAabb{{-0.5f, -under, -0.5f, 0.0f}, {0.5f, 1.0f - under, 0.5f, 0.0f}});
        proxy.addProperty(kInWaterProperty, hkpPropertyValue(0));
        pond().updateProxyPhantom(proxy);
        EXPECT_EQ(proxy.getProperty(kInWaterProperty).getInt(), under > 0.05f ? 1 : 0) << under;
        EXPECT_NEAR(proxy.getProperty(kSubmersionProperty).getReal(), under, 1e-5f);
        EXPECT_NEAR(proxy.getProperty(kSubmergedHeightProperty).getReal(), under, 1e-5f);
    }
}

// A proxy phantom wading in is measured at once, and is out of the water as soon as it leaves the
// volume (or the world).
TEST_F(ZKWaterTest, AProxyPhantomIsInTheWaterWhileItOverlapsTheVolume)
{
    addVolume({0.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWater, 9);
    auto* const proxy = new hkpAabbPhantom(hkAabb{{10.0f, -0.5f, -0.5f, 0.0f}, {11.0f, 0.5f, 0.5f, 0.0f}});
    proxy->addProperty(kInWaterProperty, hkpPropertyValue(0));
    mWorld.getWorld()->addPhantom(proxy);
    EXPECT_EQ(proxy->getProperty(kInWaterProperty).getInt(), 0);
    proxy->setAabb({{-0.5f, -0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}});
    EXPECT_EQ(proxy->getProperty(kInWaterProperty).getInt(), 1) << "measured as it wades in";
    EXPECT_NEAR(proxy->getProperty(kSubmersionProperty).getReal(), 0.5f, 1e-5f);
    proxy->setAabb({{10.0f, -0.5f, -0.5f, 0.0f}, {11.0f, 0.5f, 0.5f, 0.0f}});
    EXPECT_EQ(proxy->getProperty(kInWaterProperty).getInt(), 0) << "out as it leaves";
    proxy->setAabb({{-0.5f, -0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}});
    mWorld.getWorld()->removePhantom(proxy);
    EXPECT_EQ(proxy->getProperty(kInWaterProperty).getInt(), 0) << "out as it leaves the world";
    proxy->removeReference();
}

TEST_F(ZKWaterTest, PointQueriesCountOnlyTheWaterLayer)
{
    addVolume({0.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWaterSurface, 9);
    addVolume({20.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f}, kCollisionLayerWater, 10);
    EXPECT_FALSE(mWater.isPointInWater({0.0f, -1.0f, 0.0f}));
    EXPECT_TRUE(mWater.isPointInWater({20.0f, -1.0f, 0.0f}));
    int index = 7;
    EXPECT_TRUE(mWater.isPointOnWaterSurface({21.0f, 0.4f, 0.0f}, 1.0f, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(mWater.isPointOnWaterSurface({21.0f, 0.6f, 0.0f}, 1.0f, index));
    EXPECT_EQ(index, -1);
    ZKUVector3 projected;
    ASSERT_TRUE(mWater.projectOnWaterSurface({22.0f, -7.0f, 1.0f}, projected));
    EXPECT_FLOAT_EQ(projected.y, 0.0f);
    EXPECT_FALSE(mWater.projectOnWaterSurface({0.0f, -7.0f, 1.0f}, projected)) << "not the water layer";

    // Particles on the water are numbered by the volume whose top they are near, -1 elsewhere.
    ZKUVector3 points[3] = {{21.0f, 0.4f, 0.0f}, {0.0f, 0.0f, 0.0f}, {21.0f, 3.0f, 0.0f}};
    ZKRParticleChannel<ZKUVector3> positions(ZKStringToken("position"), false);
    positions.setData(reinterpret_cast<unsigned char*>(points), sizeof(ZKUVector3));
    IZKRParticleWaterSurface const& particlesWater = mWater;
    IZKRParticleWaterSurface::SurfaceIndices surfaces(3, 9);
    particlesWater.updatePointsOnWaterSurface(surfaces, 0, 3, positions);
    EXPECT_EQ(std::vector<int>(surfaces.begin(), surfaces.end()), (std::vector<int>{1, -1, -1}));
    ZKUPlane plane;
    ASSERT_TRUE(particlesWater.getWaterSurface(plane, 1));
    EXPECT_FLOAT_EQ(plane.signedDist(points[0]), 0.4f);
}

// Only the volumes of the entity removed go; one registered without an entity stays.
TEST_F(ZKWaterTest, RemovingAnEntitysWaterLeavesTheOthersInOrder)
{
    for (unsigned int const entity : {5u, 6u, 0u, 5u, 7u})
    {
        addVolume({static_cast<float>(entity) * 20.0f, -5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f, 0.0f},
                  kCollisionLayerWater, entity);
    }
    std::size_t const phantoms = mWorld.getWorld()->getPhantoms().size();
    mWater.removeWaterEntity(5);
    mWater.removeWaterEntity(0);
    ASSERT_EQ(mWater.getBodyCount(), 3u);
    EXPECT_EQ(mWater.getBody(0).getEntityId(), 6u);
    EXPECT_EQ(mWater.getBody(1).getEntityId(), 0u);
    EXPECT_EQ(mWater.getBody(2).getEntityId(), 7u);
    EXPECT_EQ(mWorld.getWorld()->getPhantoms().size(), phantoms - 2);
}

} // namespace
