#pragma once
#include "game/camera/QXPieceWiseParabola.h"

// One side's drive of a camera: a factor eased towards a target along the parabola, at rest at
// both ends, scaling a maximum drive rate.
class QXCameraDriver : public QXPieceWiseParabola
{
public:
    // Moves the factor for dt towards target; towards 0 it lands exactly at rest once the time to
    // get there fits into dt.
    void setDriveFactor(float target, float dt);
    float getDriveRate() const { return mDriveRate * mDriveFactor; }
    void setMaxDriveRate(float rate) { mDriveRate = rate; }
    float getDriveFactor() const { return mDriveFactor; }
    float getFactorVelocity() const { return mFactorVelocity; }
    void reset();

private:
    float mDriveRate = 0.0f;
    float mDriveFactor = 0.0f;
    float mFactorVelocity = 0.0f;
};
