// The radial force: impulses away from a point, full at the centre and nothing from the radius on;
// requests from data with missing or unusable values are reported and do nothing.
#include "PhysicsTestSupport.h"

#include "core/math/ZKUTransform.h"
#include "core/message/ZKAMsg.h"
#include "physics/havok/ZKHavokRadialForceApplier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
class ZKHavokRadialForceApplierTest : public PhysicsTest
{
protected:
    void request(float radius, bool withTransform = true)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (withTransform)
        {
            ZKUTransform at = ZKUTransform::identity();
            at.setTranslation(ZKUVector3(0.0f, 10.0f, 0.0f));
            map->setProperty(kTransformToken, at, kAllocBucketGeneral);
        }
        map->setProperty(kRadiusToken, radius, kAllocBucketGeneral);
        map->setProperty(kForceMultiplierToken, 2.0f, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ApplyRadialForceAtTransform, map));
    }

    ZKHavokRadialForceApplier mApplier{*mWorld.getWorld(), mBus, mReports};
};

TEST_F(ZKHavokRadialForceApplierTest, TheImpulseFallsFromFullAtTheCentreToNothingAtTheRadius)
{
    hkpRigidBody* const centre = addSphere({0.0f, 10.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    hkpRigidBody* const half = addSphere({0.0f, 10.0f, 2.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    hkpRigidBody* const edge = addSphere({0.0f, 14.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    request(4.0f);
    // Mass 1: the velocity is the impulse; maximum force 100 by default, times 2.
    EXPECT_NEAR(centre->getLinearVelocity().x, 200.0f, 1e-3f);
    EXPECT_NEAR(half->getLinearVelocity().z, 100.0f, 1e-3f);
    EXPECT_NEAR(edge->getLinearVelocity().y, 0.0f, 1e-5f) << "its centre is at the radius";
    EXPECT_TRUE(mReports.reports.empty());
}

TEST_F(ZKHavokRadialForceApplierTest, UnusableRequestsAreReportedOrIgnoredWithoutPushing)
{
    hkpRigidBody* const body = addSphere({0.0f, 10.0f, 1.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    request(std::numeric_limits<float>::quiet_NaN());
    request(4.0f, false);
    request(0.0f);
    request(-3.0f);
    EXPECT_FLOAT_EQ(body->getLinearVelocity().z, 0.0f);
    EXPECT_EQ(mReports.reports.size(), 2u);
}

} // namespace
