// The ground ahead as up to five stretches of one slope and surface.
#include "physics/havok/ZKEnvironmentSampler.h"
#include "physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class EnvironmentSamplerTest : public PhysicsTest
{
protected:
    // Ground two units long per segment, centred at x = 1, 3, 5 ..., its top at the height.
    void addGround(float centreX, float top, int surface)
    {
        hkpRigidBody* const ground =
            addBox({centreX, top - 0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 2.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
        ground->addProperty(kSurfaceTypeProperty, hkpPropertyValue(surface));
    }

    // Start 0.5, probe height 1, steps of 1 out to 12; rising above 0.2 rad, steeply above 0.4.
    ZKEnvironmentSampler mSampler{*mWorld.getWorld(), mManager, 0.5f, 1.0f, 1.0f, 12.0f, 0.2f, 0.4f};
};
} // namespace

TEST_F(EnvironmentSamplerTest, FiveChangesOfSurfaceFillTheSamplesAndASixthEndsTheWalk)
{
    for (int segment = 0; segment < 7; ++segment)
    {
        addGround(1.0f + 2.0f * static_cast<float>(segment), 0.0f, segment + 1);
    }
    ZKUVector3 const at(0.0f, 0.0f, 0.0f);
    ZKUVector3 const ahead(1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(mSampler.update(at, ahead));
    struct Expected
    {
        unsigned int surface;
        float length;
    };
    Expected const expected[] = {{1, 1.5f}, {2, 2.0f}, {3, 2.0f}, {4, 2.0f}, {5, 2.0f}};
    for (int i = 0; i < ZKEnvironmentSampler::kSampleCount; ++i)
    {
        EXPECT_EQ(mSampler.getSurfaceProbe(i).slopeType, kSlopeLevel) << i;
        EXPECT_EQ(mSampler.getSurfaceProbe(i).surfaceType, expected[i].surface) << i;
        EXPECT_FLOAT_EQ(mSampler.getSurfaceProbe(i).length, expected[i].length) << i;
    }
    EXPECT_TRUE(mSampler.update(at, ahead));
    EXPECT_TRUE(mReports.reports.empty());
}

TEST_F(EnvironmentSamplerTest, SlopesAreToldApartAndNoGroundKeepsTheLastSamples)
{
    // Level, a step up of 0.5 (steep for steps of 1), then level again, then a drop of 0.3.
    addGround(1.0f, 0.0f, 2);
    addGround(3.0f, 0.5f, 2);
    addGround(5.0f, 0.5f, 2);
    addGround(7.0f, 0.2f, 2);
    addGround(9.0f, 0.2f, 2);
    addGround(11.0f, 0.2f, 2);
    ZKUVector3 const ahead(1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(mSampler.update({0.0f, 0.0f, 0.0f}, ahead));
    int const slopes[] = {kSlopeLevel, kSlopeRisingSteeply, kSlopeLevel, kSlopeFalling, kSlopeLevel};
    for (int i = 0; i < ZKEnvironmentSampler::kSampleCount; ++i)
    {
        EXPECT_EQ(mSampler.getSurfaceProbe(i).slopeType, slopes[i]) << i;
    }
    EXPECT_FALSE(mSampler.update({100.0f, 0.0f, 100.0f}, ahead));
    EXPECT_EQ(mSampler.getSurfaceProbe(1).slopeType, kSlopeRisingSteeply);
}

// A wall is ground an animal meets in play, not a fault in the data.
TEST_F(EnvironmentSamplerTest, AnObstacleTooHighToClimbEndsTheWalkWithoutAReport)
{
    for (int segment = 0; segment < 7; ++segment)
    {
        addGround(1.0f + 2.0f * static_cast<float>(segment), 0.0f, 2);
    }
    // A wall far higher than the probe can climb, three units ahead.
    hkpRigidBody* const wall =
        addBox({3.5f, 50.0f, 0.0f, 0.0f}, {0.5f, 50.0f, 5.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    wall->addProperty(kSurfaceTypeProperty, hkpPropertyValue(1));
    mSampler.update({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(mReports.reports.empty());
    // The walk ends at the wall: level grass up to it, nothing sampled beyond.
    EXPECT_EQ(mSampler.getSurfaceProbe(0).slopeType, kSlopeLevel);
    EXPECT_EQ(mSampler.getSurfaceProbe(0).surfaceType, 2u);
    EXPECT_FLOAT_EQ(mSampler.getSurfaceProbe(0).length, 2.5f);
    EXPECT_EQ(mSampler.getSurfaceProbe(1).slopeType, kSlopeNoGround);
}
