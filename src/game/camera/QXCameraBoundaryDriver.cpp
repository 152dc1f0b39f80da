/*
 * Turns the pointer into a drive per axis in defineCursorPosition, after which adjustPosition
 * eases four one-sided drivers towards it and gives their differences as signed rates. Drive
 * builds up only while rotation is allowed and the pointer has stayed nearly still outside the
 * dead zone for longer than the rotation delay. The two mask queries share just the screen scale
 * with this path and leave the drive state alone.
 */
#include "game/camera/QXCameraBoundaryDriver.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraProperties.h"
#include "render/device/RALSetupInfo.h"

#include <algorithm>
#include <cmath>

QXCameraBoundaryDriver::QXCameraBoundaryDriver(IZKPropertyMap const& map, RALSetupInfo const& screen)
    : mScreen(screen)
{
    GetPercentageProperty(map, kDeadZoneVertToken, mDeadZoneVert);
    GetPercentageProperty(map, kDeadZoneHorToken, mDeadZoneHor);
    GetProperty(map, kRotationDelayToken, mRotationDelay);
    // Both rates are still 0 here, so the drivers give no drive until setDriveParams has set them.
    initSideDrivers();
}

void QXCameraBoundaryDriver::setDriveParams(float horizontalRate, float verticalRate, float accelerationTime)
{
    mHorizontalRate = horizontalRate;
    mVerticalRate = verticalRate;
    mAccelerationTime = accelerationTime;
    initSideDrivers();
}

// a = 2/t² takes a factor from rest at 0 to rest at 1 in t seconds.
void QXCameraBoundaryDriver::initSideDrivers()
{
    float const t = mAccelerationTime;
    // A time of 0.5 s gives 2 / 0.25 = 8. Times of zero or less, and those below about 0.045 s,
    // end at the cap of 1000.
    float const a = t > 0.0f ? std::min(2.0f / (t * t), kMaxAcceleration) : kMaxAcceleration;
    for (int side = 0; side < kSideCount; ++side)
    {
        mSides[side].Init(a);
        bool const horizontal = side == kHorizontalNegative || side == kHorizontalPositive;
        mSides[side].setMaxDriveRate(horizontal ? mHorizontalRate : mVerticalRate);
    }
}

void QXCameraBoundaryDriver::calculateScreenScaleFactor()
{
    // A screen without size gives a factor of 0 instead of a division by zero; each pixel then
    // lies at 1 on that axis.
    mScaleX = mScreen.width > 0 ? 2.0f / static_cast<float>(mScreen.width) : 0.0f;
    mScaleY = mScreen.height > 0 ? 2.0f / static_cast<float>(mScreen.height) : 0.0f;
}

void QXCameraBoundaryDriver::calculateScreenCoords(ZKUCoord2D const& point, float& x, float& y) const
{
    x = 1.0f - static_cast<float>(point.x) * mScaleX;
    y = 1.0f - static_cast<float>(point.y) * mScaleY;
}

bool QXCameraBoundaryDriver::calculateUniScreenCoords(ZKUCoord2D const& point, float& horizontal,
                                                      float& vertical) const
{
    float x = 0.0f;
    float y = 0.0f;
    calculateScreenCoords(point, x, y);
    bool const insideX = std::fabs(x) <= mDeadZoneHor;
    bool const insideY = std::fabs(y) <= mDeadZoneVert;
    if (insideX && insideY)
    {
        return false;
    }
    // The dead zone is cut off and the rest stretched to the full range, so the drive starts from
    // 0 at the zone's border instead of jumping. With a zone of 0.2, x = 0.6 gives (0.6 - 0.2) /
    // 0.8 = 0.5 and x = -1 gives -1.
    horizontal = insideX ? 0.0f : (x - std::copysign(mDeadZoneHor, x)) / (1.0f - mDeadZoneHor);
    vertical = insideY ? 0.0f : (y - std::copysign(mDeadZoneVert, y)) / (1.0f - mDeadZoneVert);
    return true;
}

void QXCameraBoundaryDriver::defineCursorPosition(ZKUCoord2D const& point, bool valid, bool suppress)
{
    calculateScreenScaleFactor();
    // Movement needs two valid samples in a row, so the first valid frame after a gap is not
    // steady and restarts the delay.
    mPointerSteady = mLastPointerValid && valid;
    if (mPointerSteady)
    {
        float x = 0.0f;
        float y = 0.0f;
        float lastX = 0.0f;
        float lastY = 0.0f;
        calculateScreenCoords(point, x, y);
        // The last pointer is kept in pixels and converted with the current scale, so a resize
        // alone is not taken for movement.
        calculateScreenCoords(mLastPointer, lastX, lastY);
        mPointerMovement = std::hypot(x - lastX, y - lastY);
    }
    mLastPointer = point;
    mLastPointerValid = valid;
    // When this ends up false the old drive values stay in place, so they mean something only
    // together with mDriving.
    mDriving = !suppress && valid && calculateUniScreenCoords(point, mHorizontalDrive, mVerticalDrive);
}

bool QXCameraBoundaryDriver::isActive(float dt) const
{
    // Comparing the movement with dt makes it a speed limit of one screen unit per second: at dt =
    // 0.02 and a width of 1000 pixels, a sideways move of more than 10 pixels counts as moving.
    return mDriving && mRotationAllowed && mPointerSteady && mPointerMovement <= dt &&
           (mHorizontalDrive != 0.0f || mVerticalDrive != 0.0f);
}

void QXCameraBoundaryDriver::adjustPosition(float dt, float& horizontal, float& vertical)
{
    bool active = isActive(dt);
    if (active)
    {
        mHeldTime += dt;
        active = mHeldTime > mRotationDelay;
    }
    else
    {
        mHeldTime = 0.0f;
    }
    // An inactive drive still feeds 0 to the drivers, so the rates fade out over the following
    // calls instead of stopping dead.
    float const h = active ? mHorizontalDrive : 0.0f;
    float const v = active ? mVerticalDrive : 0.0f;
    // Each direction has its own driver, so on a reversal one side eases out while the other eases
    // in. h = -0.5 gives the negative side a target of 0.5 and the positive side 0.
    mSides[kHorizontalNegative].setDriveFactor(std::max(-h, 0.0f), dt);
    mSides[kHorizontalPositive].setDriveFactor(std::max(h, 0.0f), dt);
    mSides[kVerticalPositive].setDriveFactor(std::max(v, 0.0f), dt);
    mSides[kVerticalNegative].setDriveFactor(std::max(-v, 0.0f), dt);
    horizontal = mSides[kHorizontalPositive].getDriveRate() - mSides[kHorizontalNegative].getDriveRate();
    vertical = mSides[kVerticalPositive].getDriveRate() - mSides[kVerticalNegative].getDriveRate();
}

// Drops the rates to 0 at once, without easing out. The held time is cleared later, by the next
// adjustPosition that finds the drive inactive.
void QXCameraBoundaryDriver::stopDrive()
{
    mDriving = false;
    resetSideDrivers();
}

void QXCameraBoundaryDriver::resetSideDrivers()
{
    for (QXCameraDriver& side : mSides)
    {
        side.reset();
    }
}

bool QXCameraBoundaryDriver::isAboveHardcodedRotationMask(ZKUCoord2D const& point, bool valid)
{
    if (!valid)
    {
        return false;
    }
    calculateScreenScaleFactor();
    float x = 0.0f;
    float y = 0.0f;
    calculateScreenCoords(point, x, y);
    float const X = -x;
    float const Y = y;
    if (std::fabs(Y) > 0.832f || X < -0.88f || X > 0.56f)
    {
        return true;
    }
    // Two wedges in the left corners are cut out of the mask. X = -0.7, Y = -0.7 lies in the lower
    // one, as -0.7 is below both -0.288 and -0.480, and gives false although X < -0.56 alone would
    // give true.
    bool const lowerLeft = X < 0.0f && Y < 0.0f && Y < 0.412f * X && X < 0.686f * Y;
    bool const upperLeft = X < 0.0f && Y > 0.0f && Y > -0.629f * X && -X > 0.712f * Y;
    if (lowerLeft || upperLeft)
    {
        return false;
    }
    return Y > 0.666f || Y < -0.662f || X < -0.56f;
}

std::pair<float, float> QXCameraBoundaryDriver::getRotationIndicatorFactor(ZKUCoord2D const& point,
                                                                           bool valid)
{
    calculateScreenScaleFactor();
    float x = 0.0f;
    float y = 0.0f;
    calculateScreenCoords(point, x, y);
    float const X = -x;
    float const Y = y;
    if (!valid || (X >= -0.4f && X <= 0.4f))
    {
        return {0.0f, 0.0f};
    }
    if (X > 0.4f)
    {
        return {0.0f, 1.0f};
    }
    if (std::fabs(Y) > 0.832f || X <= -0.88f)
    {
        return {1.0f, 0.0f};
    }
    // X is below -0.4 here, so the wedges need no test of its sign. At X = -0.5 the left indicator
    // shows for Y from -0.206 to about 0.314, and again beyond 0.832 either way.
    bool const lowerLeft = Y < 0.0f && Y < 0.412f * X;
    bool const upperLeft = Y > 0.0f && Y > -0.629f * X;
    return lowerLeft || upperLeft ? std::pair<float, float>{0.0f, 0.0f} : std::pair<float, float>{1.0f, 0.0f};
}
