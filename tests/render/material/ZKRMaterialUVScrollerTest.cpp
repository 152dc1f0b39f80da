/*
 * Checks the scrolling of texture coordinates by speeds that a material holds as parameters. A
 * scroller reads the speeds, makes a channel when a speed is high enough, moves the offsets by
 * speed times frame time in update, and puts them into the texture transform in applyToMaterial.
 * Most tests drive these steps by hand with a clock they set themselves. The last one goes through
 * postLoad, the updateables and pushParamsToEffect instead.
 */
#include "render/material/ZKRMaterialUVScroller.h"

#include "MaterialModeTestSupport.h"
#include "render/material/ZKRMaterialUVScrollingChannel.h"

#include <cmath>
#include <limits>

namespace
{
// A clock whose frames last what the test says.
class SteppedTimekeeper : public ZKUTimekeeper
{
public:
    // Setting the frame time directly makes the expected offsets exact numbers that don't depend
    // on how fast the test runs.
    explicit SteppedTimekeeper(IZKTimeProvider const& clock) : ZKUTimekeeper(clock, 0) {}
    void step(float seconds) { setFrameDelta(seconds); }
};

class ZKRMaterialUVScrollerTest : public MaterialModeTest
{
protected:
    // The layout holds speeds for two channels but only one transform, TextureTransform0. Speeds
    // default to 0 for the second channel, so a test that passes two values scrolls at most the
    // first.
    ZKURefCountedPtr<ZKRMaterial> scrolling(float u0, float v0, float u1 = 0.0f, float v1 = 0.0f)
    {
        ZKURefCountedPtr<ZKRMaterial> made = material(layout({{"ScrollSpeedU0", 4},
                                                              {"ScrollSpeedV0", 4},
                                                              {"ScrollSpeedU1", 4},
                                                              {"ScrollSpeedV1", 4},
                                                              {"TextureTransform0", 64}}));
        set(*made, "ScrollSpeedU0", {u0});
        set(*made, "ScrollSpeedV0", {v0});
        set(*made, "ScrollSpeedU1", {u1});
        set(*made, "ScrollSpeedV1", {v1});
        return made;
    }
    // The x and y translation of the material's first texture transform.
    std::vector<float> translation(IZKRMaterial const& material)
    {
        // The 64 bytes are 16 floats in rows of four. The translation is the last float of the
        // first two rows, at 0 * 4 + 3 = 3 and 1 * 4 + 3 = 7.
        std::vector<float> const m = floats(material, "TextureTransform0");
        return {m[3], m[7]};
    }

    SteppedTimekeeper mSteps{mClock};
};

TEST_F(ZKRMaterialUVScrollerTest, OnlySpeedsAboveTheToleranceScroll)
{
    float const nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float u0, v0, u1, v1;
        bool scrolls;
    };
    // The limit lies between 0.0055 and 0.0056 and applies to the size of a speed, whatever its
    // sign. Speeds are not added up: 0.005 on both channels stays still although 0.01 on one
    // scrolls. NaN must count as no scrolling.
    for (Case const& c :
         {Case{0.005f, 0, 0.005f, 0, false}, Case{0.0055f, -0.0055f, 0, 0, false},
          Case{0, 0, 0, -0.0056f, true}, Case{0.01f, 0, 0, 0, true}, Case{nan, nan, nan, nan, false}})
    {
        ZKURefCountedPtr<ZKRMaterial> const made = scrolling(c.u0, c.v0, c.u1, c.v1);
        EXPECT_EQ(ZKRMaterialUVScroller::isUVScrolling(made.get()), c.scrolls) << c.u0 << " " << c.v1;
        ZKRMaterialUVScroller const scroller(*made, mSteps);
        EXPECT_EQ(scroller.getChannel(0) != nullptr || scroller.getChannel(1) != nullptr, c.scrolls);
    }
    // A material without the speed parameters is simply still. The temporary material lives until
    // the end of this full expression, so the raw pointer stays valid during the call.
    EXPECT_FALSE(ZKRMaterialUVScroller::isUVScrolling(material(layout({{"Diffuse", 16}})).get()));
}

TEST_F(ZKRMaterialUVScrollerTest, OffsetsAdvanceWrapAndReachTheTransform)
{
    ZKURefCountedPtr<ZKRMaterial> const made = scrolling(0.5f, -0.5f);
    ZKRMaterialUVScroller scroller(*made, mSteps);
    ZKRMaterialUVScrollingChannel const& channel = *scroller.getChannel(0);
    // U moves by 0.5 * 1.96 = 0.98. V moves to -0.98, which wraps to 0.02.
    mSteps.step(1.96f);
    scroller.update();
    EXPECT_NEAR(channel.getOffsetU(), 0.98f, 1e-6f);
    EXPECT_NEAR(channel.getOffsetV(), 0.02f, 1e-6f);
    // Now both offsets cross an end of the range: U goes 0.98 + 0.05 = 1.03 and wraps to 0.03,
    // while V goes 0.02 - 0.05 = -0.03 and wraps to 0.97.
    mSteps.step(0.1f);
    scroller.update();
    EXPECT_NEAR(channel.getOffsetU(), 0.03f, 1e-6f);
    EXPECT_NEAR(channel.getOffsetV(), 0.97f, 1e-6f);

    // A frame of no time keeps the offsets, which are still written.
    mSteps.step(0.0f);
    scroller.update();
    scroller.applyToMaterial();
    std::vector<float> const written = translation(*made);
    EXPECT_NEAR(written[0], 0.03f, 1e-6f);
    EXPECT_NEAR(written[1], 0.97f, 1e-6f);
}

TEST_F(ZKRMaterialUVScrollerTest, TexCoordsWrapIntoTheUnitRange)
{
    float const inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float in, out;
    };
    // Both ends belong to the range: 2.0 comes out as 1 but -1.0 as 0. Infinities and NaN have no
    // fraction to keep and must give 0, or one bad frame would spoil the offset for good.
    for (Case const& c :
         {Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{2.0f, 1.0f}, Case{1.25f, 0.25f}, Case{-0.25f, 0.75f},
          Case{-1.0f, 0.0f}, Case{inf, 0.0f}, Case{-inf, 0.0f}, Case{std::nanf(""), 0.0f}})
    {
        EXPECT_FLOAT_EQ(ZKRMaterialUVScrollingChannel::unwrapTexCoord(c.in), c.out) << c.in;
    }
    // At this size neighbouring floats are much more than 1 apart, so wrapping by repeated
    // subtraction of 1 would never end. Only the range is checked.
    float const far = ZKRMaterialUVScrollingChannel::unwrapTexCoord(3.0e38f);
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
}

TEST_F(ZKRMaterialUVScrollerTest, ALoadedMaterialScrollsThroughItsUpdateables)
{
    ZKURefCountedPtr<ZKRMaterial> const made = scrolling(0.25f, 0.0f);
    made->postLoad();
    made->postLoad();
    mSteps.step(0.0f);
    // The material's own clock: its frames pass as the test's clock runs.
    for (int frame = 0; frame < 3; ++frame)
    {
        mTime.update();
        mUpdateables.update();
    }
    made->pushParamsToEffect();
    auto const& device = static_cast<FakeRALEffect&>(*made->getEffect()->getRALEffect());
    float applied[16];
    // The four 4-byte speeds come first in the layout, so the transform starts at byte 16 of the
    // applied block.
    std::memcpy(applied, device.applied.data() + 16, sizeof(applied));
    EXPECT_GE(applied[3], 0.0f);
    EXPECT_LE(applied[3], 1.0f);
    EXPECT_EQ(applied[0], 1.0f) << "the transform is written when the material reaches the effect";
}
} // namespace
