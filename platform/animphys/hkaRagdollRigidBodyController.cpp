#include "animphys/hkaRagdollRigidBodyController.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonUtils.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpKeyFrameUtility.h"
#include "physkit/hkpRigidBody.h"

hkaRagdollRigidBodyController::hkaRagdollRigidBodyController(hkaRagdollInstance* ragdoll)
    : m_controlDataPalette(1), m_ragdoll(ragdoll)
{
    reinitialize();
}

void hkaRagdollRigidBodyController::reinitialize()
{
    m_model.assign(static_cast<std::size_t>(m_ragdoll->getNumBones()), hkQsTransform());
    m_previousTargets.clear();
    m_bodyIndexToPaletteIndex.resize(m_model.size(), 0);
}

hkaKeyFrameHierarchyUtility::ControlData const& hkaRagdollRigidBodyController::controlOf(int body) const
{
    std::size_t const index =
        static_cast<std::size_t>(body) < m_bodyIndexToPaletteIndex.size()
            ? static_cast<std::size_t>(m_bodyIndexToPaletteIndex[static_cast<std::size_t>(body)])
            : 0;
    return m_controlDataPalette[index < m_controlDataPalette.size() ? index : 0];
}

void hkaRagdollRigidBodyController::driveToPose(hkReal deltaTime, hkQsTransform const* poseLocal,
                                                hkQsTransform const& worldFromModel, void*)
{
    if (!(deltaTime > 0.0f) || m_controlDataPalette.empty())
        return;
    hkaSkeleton const& skeleton = *m_ragdoll->getSkeleton();
    hkaSkeletonUtils::transformLocalPoseToModelPose(m_ragdoll->getNumBones(), skeleton.m_parentIndices,
                                                    poseLocal, m_model.data());
    hkReal const invDeltaTime = 1.0f / deltaTime;
    // Without a previous target (the first step) the pose is taken as standing still.
    bool const fresh = m_previousTargets.empty();
    m_previousTargets.resize(m_model.size());
    for (int bone = 0; bone < m_ragdoll->getNumBones(); ++bone)
    {
        hkpRigidBody* body = m_ragdoll->getRigidBodyOfBone(bone);
        hkQsTransform target;
        target.setMul(worldFromModel, m_model[static_cast<std::size_t>(bone)]);
        hkQsTransform& previous = m_previousTargets[static_cast<std::size_t>(bone)];
        if (fresh)
            previous = target;
        if (body->getMotionType() == hkpMotion::MOTION_KEYFRAMED)
        {
            hkpKeyFrameUtility::applyHardKeyFrame(target.m_translation, target.m_rotation, invDeltaTime,
                                                  body);
            continue;
        }
        hkaKeyFrameHierarchyUtility::ControlData const& control = controlOf(bone);
        hkpKeyFrameUtility::KeyFrameInfo keyFrame;
        // The key frame moves as the animation does between its targets.
        keyFrame.fastSetUsingPositionOrientationPair(previous.m_translation, previous.m_rotation,
                                                     target.m_translation, target.m_rotation, invDeltaTime);
        previous = target;
        // Gains are shares of the error taken out per step.
        hkpKeyFrameUtility::AccelerationInfo acceleration;
        hkReal const position = control.m_positionGain * invDeltaTime * invDeltaTime;
        hkReal const velocity = control.m_velocityGain * invDeltaTime;
        acceleration.m_linearPositionFactor =
            acceleration.m_angularPositionFactor = {position, position, position, 0};
        acceleration.m_linearVelocityFactor =
            acceleration.m_angularVelocityFactor = {velocity, velocity, velocity, 0};
        acceleration.m_maxLinearAcceleration = control.m_positionMaxLinearVelocity * invDeltaTime;
        acceleration.m_maxAngularAcceleration = control.m_positionMaxAngularVelocity * invDeltaTime;
        hkpKeyFrameUtility::applySoftKeyFrame(keyFrame, acceleration, deltaTime, invDeltaTime, body);
    }
}
