/*
 * Turns the gap between a body's pose and a key frame into velocities. A hard key frame replaces
 * the velocities with gap over time; a soft one adds a limited change to the present ones, or
 * moves the body outright when it is too far off. Both express a turn as a rotation vector from
 * rotationBetween(), which can be scaled like a distance.
 */
#include "physkit/hkpKeyFrameUtility.h"

#include "physkit/hkpFinite.h"
#include "physkit/hkpRigidBody.h"

#include <cmath>

namespace
{
hkVector4 sub(hkVector4 const& a, hkVector4 const& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f};
}

hkVector4 scale(hkVector4 const& v, hkReal s)
{
    return {v.x * s, v.y * s, v.z * s, 0.0f};
}

hkReal length(hkVector4 const& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The rotation vector (axis times angle) that turns from into to, the short way round.
hkVector4 rotationBetween(hkQuaternion const& from, hkQuaternion const& to)
{
    hkVector4 const& a = to.m_vec;
    // b is the conjugate of from, and d the product to * b: the turn applied after from, with its
    // axis in the same space as the orientations' results.
    hkVector4 const b{-from.m_vec.x, -from.m_vec.y, -from.m_vec.z, from.m_vec.w};
    hkVector4 d{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    // A quaternion and its negative are the same rotation; the one with w >= 0 turns by at most
    // half a circle.
    if (d.w < 0.0f)
        d = {-d.x, -d.y, -d.z, -d.w};
    hkReal const sinHalf = length(d);
    // Almost no turn has no usable axis, and the division below would blow up.
    if (sinHalf < 1e-7f)
        return {};
    // atan2 uses the ratio of the two parts, so small drift from unit length does not change the
    // angle. A quarter turn about z has d = (0, 0, 0.7071, 0.7071), giving 2 * atan2(0.7071,
    // 0.7071) = 1.5708 and the vector (0, 0, 1.5708).
    hkReal const angle = 2.0f * std::atan2(sinHalf, d.w);
    return scale(d, angle / sinHalf);
}

hkVector4 capped(hkVector4 const& change, hkReal cap)
{
    hkReal const size = length(change);
    // Shortens the vector but keeps its direction: (3, 4, 0) with a cap of 2 has length 5 and
    // becomes (1.2, 1.6, 0). The test against 0 prevents a division by zero if the cap is
    // negative.
    return size > cap && size > 0.0f ? scale(change, cap / size) : change;
}

hkVector4 mul(hkVector4 const& a, hkVector4 const& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, 0.0f};
}
} // namespace

void hkpKeyFrameUtility::KeyFrameInfo::fastSetUsingPositionOrientationPair(
    hkVector4 const& currentPosition, hkQuaternion const& currentOrientation, hkVector4 const& nextPosition,
    hkQuaternion const& nextOrientation, hkReal invDeltaTime)
{
    m_position = nextPosition;
    m_orientation = nextOrientation;
    m_linearVelocity = scale(sub(nextPosition, currentPosition), invDeltaTime);
    m_angularVelocity = scale(rotationBetween(currentOrientation, nextOrientation), invDeltaTime);
}

void hkpKeyFrameUtility::applyHardKeyFrame(hkVector4 const& nextPosition, hkQuaternion const& nextOrientation,
                                           hkReal invDeltaTime, hkpRigidBody* body)
{
    // Any refusal drops the whole call, so the body keeps its former velocities.
    if (!body || !hkpFinite::check(nextPosition, "key frame position") ||
        !hkpFinite::check(nextOrientation, "key frame orientation") || !hkpFinite::check(invDeltaTime, "key frame time"))
        return;
    // A target 0.5 away with invDeltaTime 60 gives a speed of 30. The body's present velocity
    // plays no part.
    body->setLinearVelocity(scale(sub(nextPosition, body->getPosition()), invDeltaTime));
    body->setAngularVelocity(scale(rotationBetween(body->getRotation(), nextOrientation), invDeltaTime));
}

void hkpKeyFrameUtility::applySoftKeyFrame(KeyFrameInfo const& keyFrame, AccelerationInfo const& acceleration,
                                           hkReal deltaTime, hkReal invDeltaTime, hkpRigidBody* body)
{
    if (!body || !hkpFinite::check(keyFrame.m_position, "key frame position") ||
        !hkpFinite::check(deltaTime, "key frame time") || !hkpFinite::check(invDeltaTime, "key frame time"))
        return;
    hkVector4 const positionError = sub(keyFrame.m_position, body->getPosition());
    // Past this distance the body also takes over the key frame's velocities, so it moves on with
    // the frame instead of with its old motion.
    if (length(positionError) > acceleration.m_maxAllowedDistance)
    {
        body->setPositionAndRotation(keyFrame.m_position, keyFrame.m_orientation);
        body->setLinearVelocity(keyFrame.m_linearVelocity);
        body->setAngularVelocity(keyFrame.m_angularVelocity);
        return;
    }
    hkVector4 const linear = body->getLinearVelocity();
    // A damped spring: the position error pulls, the velocity difference from the key frame holds
    // back. On one axis, with gains of 1, an error of 0.5, body speed 2, frame speed 1 and
    // deltaTime 0.1, the change is (0.5 - 1) * 0.1 = -0.05.
    hkVector4 const linearChange =
        scale(sub(mul(positionError, acceleration.m_linearPositionFactor),
                  mul(sub(linear, keyFrame.m_linearVelocity), acceleration.m_linearVelocityFactor)),
              deltaTime);
    hkVector4 const angular = body->getAngularVelocity();
    hkVector4 const angularError = rotationBetween(body->getRotation(), keyFrame.m_orientation);
    hkVector4 const angularChange =
        scale(sub(mul(angularError, acceleration.m_angularPositionFactor),
                  mul(sub(angular, keyFrame.m_angularVelocity), acceleration.m_angularVelocityFactor)),
              deltaTime);
    // An acceleration times deltaTime is the largest change of velocity in this step: the default
    // 10000 at 1/60 allows about 167. Linear and angular changes are capped separately, each by
    // its length and not per axis.
    hkVector4 const dv = capped(linearChange, acceleration.m_maxLinearAcceleration * deltaTime);
    hkVector4 const dw = capped(angularChange, acceleration.m_maxAngularAcceleration * deltaTime);
    body->setLinearVelocity({linear.x + dv.x, linear.y + dv.y, linear.z + dv.z, 0.0f});
    body->setAngularVelocity({angular.x + dw.x, angular.y + dw.y, angular.z + dw.z, 0.0f});
}
