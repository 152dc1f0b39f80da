/*
 * Tests the geometry of the head-look and direction twists against a stub component and a fixed
 * clock. Head-look tests pass a target position and read back the change in pan (x) and tilt (y)
 * in degrees, while the turn rate goes in as radians. The others cover targets outside the pan
 * limit, a missing bone, and bending a path around neighbours. Forward is +z and up is +y
 * throughout.
 */
#include "animation/behaviour/ZKHavokDirectionTwist.h"
#include "animation/behaviour/ZKHavokHeadLookTwist.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "property/value/IZKPropertyMap.h"
#include "support/NullBehaviorComponent.h"

#include <gtest/gtest.h>

#include <cmath>

// A head bone ("Head", index 0) at the model's origin, looking along the model's z.
class TwistTestComponent : public NullBehaviorComponent
{
public:
    bool getBoneTransform(ZKStringToken const&, ZKUTransform& out) const override { return (out = {}, true); }
    bool getBoneTransform(int, ZKUTransform& out) const override { return (out = {}, true); }
    // Counts its calls so that a test can prove a lookup was skipped; the counter is mutable
    // because the method is const.
    int findBoneByName(ZKStringToken const& name) const override
    {
        ++lookups;
        return name == ZKStringToken("Head") ? 0 : -1;
    }
    // Succeeds only for bone 0, the index that the name "Head" resolves to, though the output is
    // set to identity either way.
    bool getBoneTransformInModelSpace(int bone, ZKUTransform& out) const override
    {
        out = ZKUTransform::identity();
        return bone == 0;
    }
    mutable int lookups = 0;
};

class TwistTestClock : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    // A constant frame time keeps the expected angles reproducible.
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

class ZKHavokTwistTest : public ::testing::Test
{
protected:
    // Pan limit 60, tilt limit 30, no smoothing (threshold 0).
    ZKHavokHeadLookTwist makeHeadLook(char const* bone = "Head")
    {
        return ZKHavokHeadLookTwist(&mComponent, kForward, kUp, ZKStringToken(bone), kForward, 60.0f, 30.0f,
                                    0.0f, 0.5f, 0.25f);
    }
    static constexpr ZKUVector3 kForward{0.0f, 0.0f, 1.0f};
    static constexpr ZKUVector3 kUp{0.0f, 1.0f, 0.0f};
    // In radians per call: 0.1 is the 5.73 degrees that the tests expect for a turn limited by
    // rate.
    static constexpr float kMaxTurn = 0.1f;
    TwistTestComponent mComponent;
    TwistTestClock mClock;
};

TEST_F(ZKHavokTwistTest, TheHeadTurnsAtItsRateAndNotWithinTheDeadZone)
{
    ZKHavokHeadLookTwist look = makeHeadLook();
    EXPECT_EQ(look.getBoneIndex(), 0);
    EXPECT_EQ(look.getTypeID(), ZKStringToken("ZKHavokHeadLookTwist"));
    EXPECT_TRUE(look.getPropertyMap());

    // 45 degrees to the left: one frame turns by the rate, 5.73 degrees, all of it pan.
    ZKUVector2 twist;
    // The target (10, 0, 10) lies 45 degrees off forward. A fifth of that would be 9 degrees,
    // above the rate, so the rate decides.
    look.calculateTwist(ZKUTransform::identity(), {10.0f, 0.0f, 10.0f}, twist, kMaxTurn, false, mClock, 0, 0);
    EXPECT_NEAR(twist.x, 5.73f, 0.01f);
    EXPECT_NEAR(twist.y, 0.0f, 0.01f);
    // This is the full angle to the target in radians, pi / 4, measured before the step is taken
    // off.
    EXPECT_NEAR(look.getLastRemainingAngle(), 0.785f, 0.001f);
    ZKUVector2 const turned = look.getLastChange();

    // Within 2 degrees: no change, and the last one stays.
    twist = {};
    // atan(0.3 / 10) is about 1.7 degrees, just inside the dead zone.
    look.calculateTwist(ZKUTransform::identity(), {0.3f, 0.0f, 10.0f}, twist, kMaxTurn, false, mClock, 0, 0);
    EXPECT_EQ(twist, ZKUVector2());
    EXPECT_EQ(look.getLastChange(), turned);

    // Up is a negative tilt; a small turn takes a fifth of the way.
    look.calculateTwist(ZKUTransform::identity(), {0.0f, 0.5f, 10.0f}, twist, kMaxTurn, false, mClock, 0, 0);
    EXPECT_NEAR(twist.x, 0.0f, 0.01f);
    // atan(0.05) is 2.86 degrees and a fifth of it 0.57, well below the rate, so the proportional
    // step applies here. The factor 57.3 converts radians to degrees.
    EXPECT_NEAR(twist.y, -0.2f * 57.3f * std::atan(0.05f), 0.02f);

    // Index 0 is pan and index 1 tilt, each held to its own limit on both sides of zero.
    float angles[2] = {75.0f, -40.0f};
    look.clampTwist(angles);
    EXPECT_EQ(angles[0], 60.0f);
    EXPECT_EQ(angles[1], -30.0f);
}

TEST_F(ZKHavokTwistTest, ReturnToRestStepsTowardZero)
{
    ZKHavokHeadLookTwist look = makeHeadLook();
    struct Case
    {
        float from;
        float change;
    };
    // The twist goes in as the present angle and comes out as the change to apply. From 10 degrees
    // the step is 3; from 2 it is only 1, so it doesn't overshoot zero.
    for (Case const c : {Case{10.0f, -3.0f}, Case{2.0f, -1.0f}, Case{-2.0f, 1.0f}, Case{-10.0f, 3.0f}})
    {
        ZKUVector2 twist(c.from, c.from);
        // The true argument asks for the return to rest, so the target off to the side isn't
        // followed.
        look.calculateTwist(ZKUTransform::identity(), {10.0f, 0.0f, 0.0f}, twist, 3.0f / 57.3f, true, mClock,
                            0, 0);
        EXPECT_NEAR(twist.x, c.change, 1e-5f) << c.from;
        EXPECT_NEAR(twist.y, c.change, 1e-5f) << c.from;
    }
}

TEST_F(ZKHavokTwistTest, ATargetBehindGoesToTheNearerLimitAndNeverThroughTheBack)
{
    ZKHavokHeadLookTwist const look = makeHeadLook();
    struct Case
    {
        ZKUVector3 wanted;
        ZKUVector3 current;
        bool inside;
        ZKUVector3 out;
    };
    // The 60 degree limit as a direction: s is about 0.87 sideways and c about 0.5 forward.
    float const s = std::sin(60.0f / 57.3f);
    float const c = std::cos(60.0f / 57.3f);
    // The first wish is about 27 degrees off forward and passes unchanged. The next two lie almost
    // straight behind and move to the limit on their own side, keeping their height, as the 0.3
    // shows. In the last, the nearer limit is -60 but the head is turned the other way, so the
    // result is -30 degrees, or (-0.5, 0, 0.866), and the turn leads through the front.
    for (Case const& k : {Case{{0.5f, 0.2f, 1.0f}, kForward, true, {0.5f, 0.2f, 1.0f}},
                          Case{{0.1f, 0.3f, -1.0f}, kForward, false, {s, 0.3f, c}},
                          Case{{-0.1f, 0.0f, -1.0f}, kForward, false, {-s, 0.0f, c}},
                          // Looking back left, the wish back right: half-way from forward instead.
                          Case{{-1.0f, 0.0f, -0.1f}, {1.0f, 0.0f, -0.2f}, false, {-0.5f, 0.0f, 0.866f}}})
    {
        ZKUVector3 out;
        // The return value tells whether the wish was already within limits; the output is filled
        // in both cases.
        EXPECT_EQ(look.validateDesiredMS(k.wanted, k.current, kForward, kUp, 60.0f, -60.0f, out), k.inside);
        EXPECT_TRUE(VectorEqual(out, k.out, 0.01f)) << out.x << " " << out.y << " " << out.z;
    }
    // With the target right behind, the head turns toward the limit at its rate.
    ZKHavokHeadLookTwist turning = makeHeadLook();
    ZKUVector2 twist;
    turning.calculateTwist(ZKUTransform::identity(), {0.1f, 0.0f, -10.0f}, twist, kMaxTurn, false, mClock, 0,
                           0);
    EXPECT_NEAR(twist.x, 5.73f, 0.01f);
}

TEST_F(ZKHavokTwistTest, WithoutTheHeadBoneTheTwistIsZero)
{
    ZKHavokHeadLookTwist missing = makeHeadLook("Tail");
    EXPECT_EQ(missing.getBoneIndex(), -1);
    // Starts away from zero to show that a missing bone overwrites the output instead of leaving
    // it alone.
    ZKUVector2 twist(5.0f, 5.0f);
    missing.calculateTwist(ZKUTransform::identity(), {10.0f, 0.0f, 10.0f}, twist, kMaxTurn, false, mClock, 0,
                           0);
    EXPECT_EQ(twist, ZKUVector2());

    int const asked = mComponent.lookups;
    EXPECT_EQ(missing.findBoneIndex(ZKStringToken()), -1);
    EXPECT_EQ(mComponent.lookups, asked) << "the empty name is not looked up";
    // A twist without a component reports the bone as not found and doesn't dereference the null
    // pointer.
    EXPECT_EQ(ZKHavokTwist(nullptr, kForward, kUp).findBoneIndex(ZKStringToken("Head")), -1);
    // Plain acos of 1.5 is NaN. Limiting the input to 1 first gives 0, which matters when rounding
    // pushes a dot product slightly above 1.
    EXPECT_FLOAT_EQ(ZKHavokTwist::safe_acos(1.5f), 0.0f);
}

TEST_F(ZKHavokTwistTest, TheDirectionBendsAwayOnlyFromANeighbourAhead)
{
    ZKHavokDirectionTwist const twist(&mComponent, kForward, kUp);
    EXPECT_EQ(twist.getTypeID(), ZKStringToken("ZKHavokDirectionTwist"));
    ZKUVector3 const desired(0.0f, 0.0f, 1.0f);
    ZKUVector3 out;
    // Behind, beyond the look-ahead, too far aside: none is ahead.
    std::vector<ZKUVector3> const clear{{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 20.0f}, {5.0f, 0.0f, 4.0f}};
    // True means the way is clear, and the desired direction then comes back exactly, hence the
    // equality check.
    EXPECT_TRUE(twist.checkAndAvoidCollision(ZKUTransform::identity(), desired, out, {}, 1.0f, clear, 1.0f,
                                             10.0f, 1.0f, 0.5f, 0.5f));
    EXPECT_EQ(out, desired);

    // Ahead on the right: the path bends left.
    std::vector<ZKUVector3> const ahead{{0.5f, 0.0f, 4.0f}};
    EXPECT_FALSE(twist.checkAndAvoidCollision(ZKUTransform::identity(), desired, out, {}, 1.0f, ahead, 1.0f,
                                              10.0f, 1.0f, 0.5f, 0.5f));
    // The neighbour sits at x = 0.5, so the path must swing to negative x while still leading
    // mostly forward; the result is again a unit vector.
    EXPECT_LT(out.x, -0.3f);
    EXPECT_GT(out.z, 0.5f);
    EXPECT_NEAR(out.length(), 1.0f, 1e-5f);
}
