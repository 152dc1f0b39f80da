#pragma once
#include "animkit/hkQuaternion.h"
#include "hkbase/hkVector4.h"

class hkpRigidBody;

// Sets a body's velocities so that it reaches a target over the coming step.
class hkpKeyFrameUtility
{
public:
    struct KeyFrameInfo
    {
        hkVector4 m_position;
        hkQuaternion m_orientation;
        hkVector4 m_linearVelocity;
        hkVector4 m_angularVelocity;

        // The velocities that take a body from the current pose to the next in 1 / invDeltaTime.
        void fastSetUsingPositionOrientationPair(hkVector4 const& currentPosition, hkQuaternion const& currentOrientation,
                                                 hkVector4 const& nextPosition, hkQuaternion const& nextOrientation,
                                                 hkReal invDeltaTime);
    };

    // Gains per second on the position and velocity errors, and the caps on the change.
    struct AccelerationInfo
    {
        hkVector4 m_linearPositionFactor{1.0f, 1.0f, 1.0f, 0.0f};
        hkVector4 m_angularPositionFactor{1.0f, 1.0f, 1.0f, 0.0f};
        hkVector4 m_linearVelocityFactor{1.0f, 1.0f, 1.0f, 0.0f};
        hkVector4 m_angularVelocityFactor{1.0f, 1.0f, 1.0f, 0.0f};
        hkReal m_maxLinearAcceleration = 1.0e4f;
        hkReal m_maxAngularAcceleration = 1.0e4f;
        // Beyond it the body is put at the key frame at once.
        hkReal m_maxAllowedDistance = 1.0f;
    };

    // Velocities that reach the position and orientation exactly after 1 / invDeltaTime.
    static void applyHardKeyFrame(hkVector4 const& nextPosition, hkQuaternion const& nextOrientation,
                                  hkReal invDeltaTime, hkpRigidBody* body);
    // Velocities changed toward the key frame by the gains, each change capped by the maximum
    // acceleration over deltaTime.
    static void applySoftKeyFrame(KeyFrameInfo const& keyFrame, AccelerationInfo const& acceleration,
                                  hkReal deltaTime, hkReal invDeltaTime, hkpRigidBody* body);
};
