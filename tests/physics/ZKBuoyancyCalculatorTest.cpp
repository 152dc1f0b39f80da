// A swimmer's float: the calculator drives the proxy's vertical speed towards its float depth from
// how deep the water says the phantom is.
#include "PhysicsTestSupport.h"

#include "physics/havok/ZKBuoyancyCalculator.h"
#include "physkit/hkAabb.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpSimpleShapePhantom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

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

// From rest, each step's vertical velocity for the submersion and float depth the water gave: the
// pull g (1 - s / f) clamped to 30, four sub-steps, damped by 0.008 of the depth error's change per
// sub-step after the first, and a sinking speed dropped when the proxy is found deeper. The phantom
// stands 1.6 high; the values are worked out by hand from these rules.
TEST_F(ZKBuoyancyCalculatorTest, ForceDampingAndClampGiveTheWorkedVelocities)
{
    struct Case
    {
        char const* what;
        std::vector<std::pair<float, float>> steps; // submersion, float depth
        std::vector<float> velocities;
    };
    Case const cases[] = {
        {"deep, rising and damped", {{1.0f, 0.6f}, {1.0f, 0.6f}}, {0.214796f, 0.426099f}},
        {"shallow, sinking", {{0.2f, 0.6f}, {0.2f, 0.6f}}, {-0.214796f, -0.426099f}},
        {"at the float depth", {{0.6f, 0.6f}}, {0.0f}},
        {"pull clamped to 30", {{1.0f, 0.1f}}, {0.988064f}},
        {"sinking stops when found deeper", {{0.2f, 0.6f}, {1.0f, 0.6f}}, {-0.214796f, 1.406647f}},
    };
    hkAabb box;
    mPhantom->calcAabb(box);
    ASSERT_FLOAT_EQ(box.m_max.y - box.m_min.y, 1.6f);
    hkStepInfo const step(0.0f, 1.0f / 30.0f);
    for (Case const& c : cases)
    {
        ZKBuoyancyCalculator calculator(*mPhantom, *mWorld.getWorld());
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            submerge(c.steps[i].first);
            hkpPropertyValue depth;
            depth.setReal(c.steps[i].second);
            mPhantom->editProperty(kFloatDepthProperty, depth);
            hkVector4 velocity;
            float const answered = calculator.updateVelocityForProxyInWater(velocity, step);
            EXPECT_NEAR(answered, c.velocities[i], 1e-4f) << c.what << ", step " << i;
            EXPECT_EQ(velocity.y, answered) << c.what;
        }
    }
}

} // namespace
