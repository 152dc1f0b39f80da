/*
 * Checks how a pointer away from the screen's centre builds up a camera drive. The fixture makes
 * drivers from a small property map, and its frame helper gives a driver the pointer position
 * before asking it to advance, so each step works on the current pointer. The tests compare the
 * resulting horizontal drive under delay, jumps and suppression. The last one works on a
 * QXCameraDriver alone, without screen or pointer.
 */
#include "game/camera/QXCameraBoundaryDriver.h"

#include "game/app/registry/QXPropKeys.h"
#include "property/PropertyMapTestSupport.h"
#include "render/device/RALSetupInfo.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kBoundaryDriverFrame = 1.0f / 30.0f;

class QXCameraBoundaryDriverTest : public PropertyMapTest
{
protected:
    QXCameraBoundaryDriverTest()
    {
        mScreen.width = 640;
        mScreen.height = 480;
    }

    QXCameraBoundaryDriver make(float rotationDelay = 0.0f) const
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kDeadZoneHorToken, 20.0f, kAllocBucketGeneral);
        map->setProperty(kRotationDelayToken, rotationDelay, kAllocBucketGeneral);
        QXCameraBoundaryDriver driver(*map, mScreen);
        driver.setDriveParams(1.0f, 1.0f, 0.5f);
        driver.setRotationAllowed(true);
        return driver;
    }

    // One frame with the pointer at pixel x on the middle row; the horizontal drive.
    static float frame(QXCameraBoundaryDriver& driver, int x)
    {
        driver.defineCursorPosition(ZKUCoord2D{x, 240}, true, false);
        float horizontal = 0.0f;
        float vertical = 0.0f;
        driver.adjustPosition(kBoundaryDriverFrame, horizontal, vertical);
        // 240 is half of 480, so the row itself must add no vertical drive.
        EXPECT_EQ(vertical, 0.0f);
        return horizontal;
    }

    RALSetupInfo mScreen;
};
} // namespace

TEST_F(QXCameraBoundaryDriverTest, TheAccelerationTakesADriveFromRestToFullInTheGivenTimeUpToTheCap)
{
    QXCameraBoundaryDriver driver = make();
    // Covering a drive of 1 from rest in 0.5 s takes 2 / 0.25 = 8. For 0.01 s that would be 20000,
    // and for 0 it has no value, so both end at the cap of 1000.
    EXPECT_FLOAT_EQ(driver.getAcceleration(), 8.0f);
    driver.setDriveParams(1.0f, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(driver.getAcceleration(), 1000.0f);
    driver.setDriveParams(1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(driver.getAcceleration(), 1000.0f);
}

TEST_F(QXCameraBoundaryDriverTest, ThePointerDrivesOutsideTheDeadZoneOnly)
{
    QXCameraBoundaryDriver driver = make();
    struct
    {
        int x;
        bool driving;
        float drive;
    } const cases[] = {{320, false, 0.0f}, {0, true, 1.0f}, {160, true, 0.375f}, {640, true, -1.0f}};
    // Left is positive, right negative. Pixel 160 is 0.5 from the centre in half-screens; with the
    // dead zone of 0.2 taken off and the rest stretched to 1, that gives (0.5 - 0.2) / 0.8 =
    // 0.375.
    for (auto const& c : cases)
    {
        driver.defineCursorPosition(ZKUCoord2D{c.x, 240}, true, false);
        EXPECT_EQ(driver.isDriving(), c.driving) << c.x;
        if (c.driving)
        {
            EXPECT_FLOAT_EQ(driver.getHorizontalDrive(), c.drive) << c.x;
        }
    }
    driver.defineCursorPosition(ZKUCoord2D{0, 240}, true, true);
    EXPECT_FALSE(driver.isDriving()) << "suppressed";
}

TEST_F(QXCameraBoundaryDriverTest, TheDriveStartsOnlyOnceThePointerHasStayedLongerThanTheDelay)
{
    QXCameraBoundaryDriver driver = make(0.5f);
    // The first frame has no previous pointer; then 15 frames make the half second.
    EXPECT_EQ(frame(driver, 0), 0.0f);
    for (int held = 1; held <= 15; ++held)
    {
        EXPECT_EQ(frame(driver, 0), 0.0f) << held;
    }
    // Fifteen frames of 1/30 s just equal the delay, which has to be exceeded, so the next one
    // drives.
    EXPECT_GT(frame(driver, 0), 0.0f);
}

TEST_F(QXCameraBoundaryDriverTest, APointerJumpStopsTheBuildUpForThatFrame)
{
    QXCameraBoundaryDriver steady = make();
    QXCameraBoundaryDriver jumping = make();
    QXCameraBoundaryDriver stopped = make();
    for (int i = 0; i < 6; ++i)
    {
        frame(steady, 0);
        frame(jumping, 0);
        frame(stopped, 0);
    }
    // 20 pixels are 0.0625 in screen units, more than a frame's 0.033: the jumping driver eases off
    // as one whose drive is suppressed does, while the steady one keeps accelerating.
    float const held = frame(steady, 0);
    // Pixel 20 is still well outside the dead zone, so the loss comes from the jump itself.
    float const jumped = frame(jumping, 20);
    stopped.defineCursorPosition(ZKUCoord2D{0, 240}, true, true);
    float easedOff = 0.0f;
    float vertical = 0.0f;
    stopped.adjustPosition(kBoundaryDriverFrame, easedOff, vertical);
    EXPECT_FLOAT_EQ(jumped, easedOff);
    EXPECT_LT(jumped, held);
}

TEST(QXCameraDriverTest, DrivingToZeroWithinTheStepLandsAtRest)
{
    QXCameraDriver driver;
    driver.Init(8.0f);
    driver.setMaxDriveRate(2.0f);
    for (int i = 0; i < 5; ++i)
    {
        driver.setDriveFactor(1.0f, kBoundaryDriverFrame);
    }
    EXPECT_GT(driver.getDriveRate(), 0.0f);
    // The step is the very time needed to reach zero, so the drive must neither overshoot nor keep
    // any velocity.
    driver.setDriveFactor(0.0f, driver.TimeToReachZero(driver.getDriveFactor(), driver.getFactorVelocity()));
    EXPECT_EQ(driver.getDriveFactor(), 0.0f);
    EXPECT_EQ(driver.getFactorVelocity(), 0.0f);
}
