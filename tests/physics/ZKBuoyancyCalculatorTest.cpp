// A swimmer's float: the calculator drives the proxy's vertical speed towards its float depth from
// how deep the water says the phantom is.
#include "PhysicsTestSupport.h"

#include "physics/havok/ZKBuoyancyCalculator.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpSimpleShapePhantom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class ZKBuoyancyCalculatorTest : public PhysicsTest
{
protected:
    ZKBuoyancyCalculatorTest()
    {
        auto* const capsule = new hkpCapsuleShape({0.0f, 0.4f, 0.0f, 0.0f}, {0.0f, 1.2f, 0.0f, 0.0f}, 0.4f);
        mPhantom = new hkpSimpleShapePhantom(capsule, hkTransform::getIdentity(), 2);
        capsule->removeReference();
        mWorld.getWorld()->addPhantom(mPhantom);
    }
    ~ZKBuoyancyCalculatorTest() override
    {
        mWorld.getWorld()->removePhantom(mPhantom);
        mPhantom->removeReference();
    }
    void submerge(float fraction)
    {
        hkpPropertyValue value;
        value.setReal(fraction);
        mPhantom->editProperty(kSubmersionProperty, value);
    }

    hkpSimpleShapePhantom* mPhantom = nullptr;
};

// The calculator marks the phantom a swimmer floating at 0.6; deeper it rises, shallower it sinks,
// at the float depth it stays; a paused step changes nothing.
TEST_F(ZKBuoyancyCalculatorTest, TheProxyRisesOrSinksTowardsItsFloatDepth)
{
    ZKBuoyancyCalculator calculator(*mPhantom, *mWorld.getWorld());
    EXPECT_EQ(mPhantom->getProperty(kSwimmerProperty).getInt(), 1);
    EXPECT_FLOAT_EQ(mPhantom->getProperty(kFloatDepthProperty).getReal(), ZKBuoyancyCalculator::kFloatDepth);
    hkStepInfo const step(0.0f, 1.0f / 30.0f);

    hkVector4 velocity;
    submerge(1.0f);
    EXPECT_GT(calculator.updateVelocityForProxyInWater(velocity, step), 0.0f);
    EXPECT_GT(velocity.y, 0.0f);

    ZKBuoyancyCalculator shallow(*mPhantom, *mWorld.getWorld());
    hkVector4 sinking;
    submerge(0.2f);
    EXPECT_LT(shallow.updateVelocityForProxyInWater(sinking, step), 0.0f);

    ZKBuoyancyCalculator resting(*mPhantom, *mWorld.getWorld());
    hkVector4 still;
    submerge(ZKBuoyancyCalculator::kFloatDepth);
    EXPECT_NEAR(resting.updateVelocityForProxyInWater(still, step), 0.0f, 1e-4f);

    hkVector4 paused{0.0f, 3.0f, 0.0f, 0.0f};
    submerge(1.0f);
    EXPECT_FLOAT_EQ(resting.updateVelocityForProxyInWater(paused, hkStepInfo(0.0f, 0.0f)), 3.0f);
    EXPECT_TRUE(std::isfinite(paused.y));
}

} // namespace
