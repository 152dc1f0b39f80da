#pragma once
#include "core/math/ZKUCoord2D.h"
#include "game/camera/QXCameraDriver.h"

#include <utility>

class IZKPropertyMap;
struct RALSetupInfo;

// Turns a pointer held near a screen edge into horizontal and vertical drive, eased in and out by
// one driver per side, and holds the fixed screen masks of where turning is allowed and where the
// rotation indicator shows. Screen coordinates: x' = 1 - 2x/W runs from +1 at the left edge to -1
// at the right, y' = 1 - 2y/H from +1 at the top to -1 at the bottom; the masks use X = -x'.
class QXCameraBoundaryDriver
{
public:
    // Reads "DeadZoneVert", "DeadZoneHor" (percent) and "RotationDelay" (seconds); screen is the
    // renderer's set-up, read again on every pointer query.
    QXCameraBoundaryDriver(IZKPropertyMap const& map, RALSetupInfo const& screen);

    // The drivers accelerate from rest to full drive in accelerationTime seconds.
    void setDriveParams(float horizontalRate, float verticalRate, float accelerationTime);
    // Takes the pointer of this frame; suppress stops the drive.
    void defineCursorPosition(ZKUCoord2D const& point, bool valid, bool suppress);
    // Advances the drivers by dt and gives the resulting drive.
    void adjustPosition(float dt, float& horizontal, float& vertical);
    void stopDrive();
    void resetSideDrivers();
    void setRotationAllowed(bool allowed) { mRotationAllowed = allowed; }
    bool isAboveHardcodedRotationMask(ZKUCoord2D const& point, bool valid);
    // (left, right) indicator shares.
    std::pair<float, float> getRotationIndicatorFactor(ZKUCoord2D const& point, bool valid);

    // (x', y') of a pixel.
    void calculateScreenCoords(ZKUCoord2D const& point, float& x, float& y) const;
    // The drive of a pixel outside the dead zone; false, writing nothing, inside it.
    bool calculateUniScreenCoords(ZKUCoord2D const& point, float& horizontal, float& vertical) const;
    void calculateScreenScaleFactor();

    float getHorizontalDrive() const { return mHorizontalDrive; }
    float getVerticalDrive() const { return mVerticalDrive; }
    bool isDriving() const { return mDriving; }
    float getAcceleration() const { return mSides[0].getAcceleration(); }

private:
    static constexpr float kMaxAcceleration = 1000.0f;
    enum Side
    {
        kHorizontalNegative,
        kHorizontalPositive,
        kVerticalPositive,
        kVerticalNegative,
        kSideCount
    };

    void initSideDrivers();
    bool isActive(float dt) const;

    RALSetupInfo const& mScreen;
    float mDeadZoneVert = 0.2f;
    float mDeadZoneHor = 0.2f;
    float mHorizontalDrive = 0.0f;
    float mVerticalDrive = 0.0f;
    bool mDriving = false;
    bool mRotationAllowed = false;
    float mScaleX = 0.0f;
    float mScaleY = 0.0f;
    float mHorizontalRate = 0.0f;
    float mVerticalRate = 0.0f;
    float mAccelerationTime = 0.5f;
    float mRotationDelay = 0.0f;
    float mHeldTime = 0.0f;
    QXCameraDriver mSides[kSideCount];
    ZKUCoord2D mLastPointer;
    float mPointerMovement = 0.0f;
    bool mLastPointerValid = false;
    bool mPointerSteady = false;
};
