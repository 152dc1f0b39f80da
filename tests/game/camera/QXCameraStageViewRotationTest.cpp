// The stage view's orbit rotation and its zooms: limits, slow-down, clamped views, the zoom over
// the exhibit's boundary, manual and automatic zoom.
#include "game/camera/QXCameraStageViewAutoZoom.h"
#include "game/camera/QXCameraStageViewManualZoom.h"
#include "game/camera/QXCameraStageViewRotation.h"
#include "game/camera/QXCameraStageViewZoomToggle.h"
#include "game/camera/StageViewTestSupport.h"
#include "property/keys/ZKPropKeys.h"

#include <gtest/gtest.h>

namespace
{
class QXCameraStageViewRotationTest : public StageViewTest
{
protected:
    // The rotation takes the camera's present view as its home, so a test that wants another home,
    // lens or pivot sets it first and builds the rotation afterwards.
    QXCameraStageViewRotation make(IZKPropertyMap const& map) { return {mCamera, map, mFinder, mScreen}; }

    // Half the horizontal view of the home camera.
    float homeHalfFovX() const { return 0.5f * mCamera.computeFOVX(mCamera.getFOVY(), mCamera.getAspectRatio()); }
};

TEST_F(QXCameraStageViewRotationTest, LimitsComeFromTheMarginsNarrowedOnWideScreens)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = describe();
    map->setProperty(kMaxSpinVertToken, 30.0f, kAllocBucketGeneral);
    QXCameraStageViewRotation const standard = make(*map);
    // 30 degrees come back as about 0.5236 rad; the description speaks in degrees while the
    // rotation's getters answer in radians.
    EXPECT_NEAR(standard.getMaxSpinVert(), 30.0f * kStageViewDegree, 1e-6f) << "given in degrees";
    float const hh = homeHalfFovX();
    // At the reference aspect of 1.3333 the side margins stay almost whole.
    EXPECT_NEAR(standard.getMaxYaw(), hh + 10.0f * kStageViewDegree, 1e-4f);
    // Yaw limits bound the edge of the picture and not its centre: half the horizontal view plus a
    // margin of 10 degrees, which describe() leaves at its default. The tolerance of 1e-4 leaves
    // room for the camera's 4 / 3 against the reference 1.3333.
    EXPECT_NEAR(standard.getMinYaw(), -hh - 10.0f * kStageViewDegree, 1e-4f);
    // Half of the 0.8 rad vertical view is 0.4. The default margins differ here, 10 degrees at the
    // upper limit and 5 at the lower, and the tight tolerance shows that the aspect does not
    // narrow them.
    EXPECT_NEAR(standard.getMaxPitch(), 0.4f + 10.0f * kStageViewDegree, 1e-6f);
    EXPECT_NEAR(standard.getMinPitch(), -0.4f - 5.0f * kStageViewDegree, 1e-6f);

    placeStageViewCamera(mCamera, ZKUVector3(0, 12, -24), ZKUVector3(0, 0, 0), 0.8f, 16.0f / 9.0f);
    QXCameraStageViewRotation const wide = make(*map);
    // Half of the horizontal view that 16:9 gains over the reference aspect. Taking it off each
    // side leaves half the reference view plus 10 degrees, so a wide screen shows no more of the
    // surroundings than a standard one.
    float const extra = 0.5f * (mCamera.computeFOVX(0.8f, 16.0f / 9.0f) - mCamera.computeFOVX(0.8f, 1.3333f));
    EXPECT_NEAR(wide.getMaxYaw(), homeHalfFovX() + 10.0f * kStageViewDegree - extra, 1e-5f);
    EXPECT_NEAR(wide.getMinYaw(), -homeHalfFovX() - 10.0f * kStageViewDegree + extra, 1e-5f);
    // Guards the two checks above: with an extra near zero they would pass without any narrowing.
    EXPECT_GT(extra, 0.1f);
    // The pivot comes from the finder's helper and the home view swings about it.
    mFinder.pivot = ZKUVector3(1, 0, 2);
    QXCameraStageViewRotation const pivoted = make(*map);
    EXPECT_EQ(pivoted.getPivot(), ZKUVector3(1, 0, 2));
    // Yaw and pitch are offsets from home, so 0 and 0 must give back the camera's own position
    // even though this pivot lies off its line of sight.
    QXCameraStageViewRotation::View const home = pivoted.viewFor(0.0f, 0.0f);
    EXPECT_NEAR((home.position - mCamera.getPosition()).length(), 0.0f, 1e-5f);
}

TEST_F(QXCameraStageViewRotationTest, AYawDifferenceBeyondPiIsTakenTheShortWayRound)
{
    // Home looks along yaw -1.75; a view along +1.75 lies 3.5 rad one way, 3.5 - 2 pi the other.
    placeStageViewCamera(mCamera, ZKUVector3(0, 0, 0), ZKUVector3(std::sin(-1.75f), 0.0f, std::cos(-1.75f)));
    ZKURefCountedPtr<IZKPropertyMap> const map = describe();
    // 230 degrees are about 4.01 rad. The expected yaw of about -2.78 rad needs that room, since
    // the default margin of 10 degrees would clamp it.
    map->setProperty(kMarginRightToken, 230.0f, kAllocBucketGeneral);
    QXCameraStageViewRotation const rotation = make(*map);
    QXCameraStageViewRotation::View const view =
        rotation.calculatePosDirPitchYaw(0.8f, ZKUVector3(std::sin(1.75f), 0.0f, std::cos(1.75f)));
    // 3.5 - 6.283 gives about -2.783 rad, the shorter of the two ways.
    EXPECT_NEAR(view.yaw, 3.5f - 2.0f * std::numbers::pi_v<float>, 1e-4f);
    // Turning from -1.75 by -2.783 ends at -4.533, which is 1.75 after a full turn, so the view
    // must look exactly along the direction asked for.
    EXPECT_NEAR(view.direction.x, std::sin(1.75f), 1e-4f);
    EXPECT_NEAR(view.direction.z, std::cos(1.75f), 1e-4f);
}

TEST_F(QXCameraStageViewRotationTest, TurningSlowsDownTowardASideLimitButNotAwayFromIt)
{
    QXCameraStageViewRotation rotation = make(*describe());
    float const hh = homeHalfFovX();
    float const dt = 0.01f;
    struct Case
    {
        // Radians left between the edge of the picture and the greatest yaw.
        float gap;
        // Yaw speed in radians per second; a positive one drives toward the greatest yaw.
        float rate;
        // Change of yaw after one step of dt: the full rate gives 1.0 * 0.01 = 0.01, half speed
        // 0.005.
        float expected;
    };
    // 0.08 rad before the limit half of the 0.16 rad margin is left: half speed toward it.
    for (Case const c : {Case{0.08f, 1.0f, 0.005f}, Case{0.08f, -1.0f, -0.01f}, Case{0.3f, 1.0f, 0.01f}})
    {
        // Half the view is taken off because the limit holds for the picture's edge. With the
        // limit at hh + 0.1745, a gap of 0.08 starts at a yaw of 0.0945, and a gap of 0.3 at
        // -0.1255, well clear of the slow zone.
        float const start = rotation.getMaxYaw() - hh - c.gap;
        // Every case sets its own start, so the turn of the case before does not carry over.
        rotation.setYaw(start);
        ASSERT_TRUE(rotation.adjustPosition(dt, c.rate, 0.0f, false));
        EXPECT_NEAR(rotation.getYaw() - start, c.expected, 1e-5f) << c.gap << " " << c.rate;
    }
    // The camera swings about the pivot: its distance to it stays.
    EXPECT_NEAR(mCamera.getPosition().length(), std::sqrt(12.0f * 12.0f + 24.0f * 24.0f), 1e-3f);
    // No drive: nothing moves.
    EXPECT_FALSE(rotation.adjustPosition(dt, 0.0f, 0.0f, false));
}

TEST_F(QXCameraStageViewRotationTest, ZoomedInThePitchStaysAboveTheZoomedInFloor)
{
    QXCameraStageViewRotation rotation = make(*describe());
    // A floor of -0.05 rad lies above the ordinary lowest pitch of about -0.087, so the two runs
    // below end at different values and show which limit was applied.
    rotation.setMinZoomedInPitch(-0.05f);
    // Five radians downward in one step overshoot both floors, so the result is the clamp itself
    // and not the distance travelled.
    ASSERT_TRUE(rotation.adjustPosition(1.0f, 0.0f, -5.0f, true));
    EXPECT_FLOAT_EQ(rotation.getPitch(), -0.05f);
    // Back to level, or the second run would start from the first one's floor.
    rotation.setPitch(0.0f);
    ASSERT_TRUE(rotation.adjustPosition(1.0f, 0.0f, -5.0f, false));
    // Half the vertical view, 0.4, is added back because the lowest pitch bounds the picture's
    // edge: -0.4 - 0.0873 + 0.4 leaves -0.0873 rad, or 5 degrees down.
    EXPECT_FLOAT_EQ(rotation.getPitch(), rotation.getMinPitch() + 0.4f) << "zoomed out, the limit of the view";
}

class QXCameraStageViewZoomTest : public StageViewTest
{
protected:
    // A zoom boundary that is a ball of the radius about the origin.
    ZKURefCountedPtr<IZKPropertyMap> ball(float radius) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        // The three sizes are full extents, hence twice the radius. With all three equal, a ray
        // from the centre meets the boundary at the radius in any direction, so the radius serves
        // as the distance in the tests.
        for (ZKPropertyKey const* size : {&kLengthToken, &kWidthToken, &kHeightToken})
            map->setProperty(*size, 2.0f * radius, kAllocBucketGeneral);
        map->setProperty(kMinimumDistanceForZoomToken, 2.0f, kAllocBucketGeneral);
        map->setProperty(kMaximumDistanceForZoomToken, 20.0f, kAllocBucketGeneral);
        map->setProperty(kZoomAtMinimumDistanceToken, 40.0f, kAllocBucketGeneral);
        map->setProperty(kZoomAtMaximumDistanceToken, 8.0f, kAllocBucketGeneral);
        return map;
    }
};

TEST_F(QXCameraStageViewZoomTest, TheZoomNarrowsWithTheDistanceOfTheBoundary)
{
    ZKUVector3 const ahead(0, 0, 1);
    QXCameraStageViewZoomToggle unset(0.8f);
    EXPECT_FLOAT_EQ(unset.getZoom(ZKUVector3(), ahead), 0.8f) << "no \"ZoomToggle\": the starting view";
    // Without a boundary the focus lies a fixed 15 units ahead: z goes from 3 to 18.
    EXPECT_EQ(unset.getZoomFocus(ZKUVector3(1, 2, 3), ahead), ZKUVector3(1, 2, 18));

    struct Case
    {
        float radius;
        float expected;
    };
    // Share of the way from distance 2 to 20 on a logarithmic scale, for distance 10: log(10 / 2)
    // / log(20 / 2), about 0.699.
    float const k = std::log(5.0f) / std::log(10.0f);
    // Each end's angle is scaled by its distance over the present one, then the two are blended:
    // 0.301 * 8 + 0.699 * 16 is about 13.59 degrees. At distance 2 the formula gives 40 and at 20
    // it gives 8, so it joins the clamped ends without a jump.
    float const blended = (1.0f - k) * (2.0f * 40.0f / 10.0f) + k * (20.0f * 8.0f / 10.0f);
    // Radii 1 and 30 lie outside the range of 2 to 20 and must keep the angle of the nearer end.
    for (Case const c : {Case{2.0f, 40.0f}, Case{1.0f, 40.0f}, Case{20.0f, 8.0f}, Case{30.0f, 8.0f},
                         Case{10.0f, blended}})
    {
        QXCameraStageViewZoomToggle toggle(0.8f);
        toggle.init(*ball(c.radius), ZKUVector3(), ahead, mErrors);
        EXPECT_NEAR(toggle.getZoom(ZKUVector3(), ahead), c.expected * kStageViewDegree, 1e-4f) << c.radius;
        // The focus sits on the boundary itself, one radius ahead of the origin.
        EXPECT_NEAR(toggle.getZoomFocus(ZKUVector3(), ahead).z, c.radius, 1e-3f);
    }
    EXPECT_TRUE(mErrors.reports.empty());
    // A minimum distance of 0 would blend by the logarithm of an infinite ratio: reported, and the
    // zoom stays the near one.
    ZKURefCountedPtr<IZKPropertyMap> const broken = ball(10.0f);
    // Replaces the 2.0 that ball() has set; the blend would then need the logarithm of 20 / 0.
    broken->setProperty(kMinimumDistanceForZoomToken, 0.0f, kAllocBucketGeneral);
    QXCameraStageViewZoomToggle toggle(0.8f);
    toggle.init(*broken, ZKUVector3(), ahead, mErrors);
    EXPECT_NEAR(toggle.getZoom(ZKUVector3(), ahead), 40.0f * kStageViewDegree, 1e-5f);
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

TEST_F(QXCameraStageViewZoomTest, ManualZoomStopsAtItsLimitsAndAutoZoomLandsOnItsTarget)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    QXCameraStageViewManualZoom disabled(mCamera, *map);
    disabled.zoom(1.0f);
    EXPECT_FALSE(disabled.isZooming()) << "without \"ManualZoom\" every zoom is ignored";

    ZKURefCountedPtr<IZKPropertyMap> const manual = newMap();
    // This angle is the narrowest view that zooming in may reach, about 0.349 rad.
    manual->setProperty(kZoomAtMaximumDistanceToken, 20.0f, kAllocBucketGeneral);
    map->setProperty(kManualZoomToken, manual, kAllocBucketGeneral);
    QXCameraStageViewManualZoom zoom(mCamera, *map);
    zoom.zoom(1.0f);
    // The view shrinks by a power of the rate: 0.8 * 2^(-1 * 0.5) is about 0.566 rad. Equal times
    // thus narrow it by equal factors.
    ASSERT_TRUE(zoom.adjustZoom(0.5f));
    EXPECT_NEAR(mCamera.getFOVY(), 0.8f * std::pow(2.0f, -0.5f), 1e-5f) << "zoom-in rate 2";
    // Unclamped, this would narrow the view by 2^100.
    zoom.zoom(100.0f);
    ASSERT_TRUE(zoom.adjustZoom(1.0f));
    EXPECT_NEAR(mCamera.getFOVY(), 20.0f * kStageViewDegree, 1e-6f);
    // At the limit a further request changes nothing, and adjustZoom tells so by returning false.
    zoom.zoom(1.0f);
    EXPECT_FALSE(zoom.adjustZoom(1.0f)) << "already at the narrowest view";
    zoom.zoom(-100.0f);
    ASSERT_TRUE(zoom.adjustZoom(1.0f));
    EXPECT_FLOAT_EQ(mCamera.getFOVY(), 0.8f) << "never wider than the camera's own view";

    // Built once the manual zoom has brought the view back to 0.8, so the rotation's home is the
    // fixture's starting view.
    QXCameraStageViewRotation rotation(mCamera, *describe(), mFinder, mScreen);
    QXCameraStageViewAutoZoom automatic(mCamera, rotation);
    // A move of no time still lands, on its first update.
    automatic.reset(ZKUVector3(4, 5, 6), ZKUVector3(1, 0, 0), 0.4f, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(automatic.isValid());
    // With a duration of 0 the progress cannot be elapsed time over total time, yet the move must
    // land and stop being valid.
    automatic.update(0.0f);
    EXPECT_FALSE(automatic.isValid());
    EXPECT_EQ(mCamera.getPosition(), ZKUVector3(4, 5, 6));
    EXPECT_FLOAT_EQ(mCamera.getFOVY(), 0.4f);
    // The first move left the camera at its target with a view of 0.4; the second must start from
    // 0.8 for the halfway value below to hold.
    placeStageViewCamera(mCamera, ZKUVector3(0, 12, -24), ZKUVector3(0, 0, 0));
    // The last three arguments are pitch, yaw and seconds, as the checks below show: yaw passes
    // -0.1 halfway to -0.2 and the pitch ends at 0.1.
    automatic.reset(ZKUVector3(1, 2, 3), ZKUVector3(0, 0, 1), 0.3f, 0.1f, -0.2f, 1.0f);
    ASSERT_TRUE(automatic.update(0.5f));
    // The smooth step of 0.5 is 3 * 0.25 - 2 * 0.125 = 0.5, so the view is midway between 0.8 and
    // 0.3.
    EXPECT_NEAR(mCamera.getFOVY(), 0.55f, 1e-5f) << "halfway along the smooth step";
    EXPECT_NEAR(rotation.getYaw(), -0.1f, 1e-6f);
    // The landing update still returns true because it moved the camera; it is isValid that turns
    // false.
    ASSERT_TRUE(automatic.update(0.5f));
    EXPECT_FALSE(automatic.isValid());
    // Compared exactly: the end must be the target itself and not an interpolation that rounds
    // close to it.
    EXPECT_EQ(mCamera.getPosition(), ZKUVector3(1, 2, 3));
    EXPECT_FLOAT_EQ(mCamera.getFOVY(), 0.3f);
    EXPECT_FLOAT_EQ(rotation.getPitch(), 0.1f);
}
} // namespace
