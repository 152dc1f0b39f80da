/*
 * Each modify call sets the position motors in the ragdoll's joints from one set of control data,
 * then maps the incoming pose onto the ragdoll's skeleton and gives it to the powered constraint
 * controller as the target. The motors are written even on a frame whose pose then cannot be
 * mapped. The pose in the output is only read.
 */
#include "behaviour/hkbPoweredRagdollModifier.h"

#include "animphys/hkaRagdollPoweredConstraintController.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbRagdollUtils.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpPositionConstraintMotor.h"
#include "physkit/hkpRagdollConstraintData.h"

hkbPoweredRagdollModifier* hkbPoweredRagdollModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new hkbPoweredRagdollModifier();
    // The map goes unused because this node refers to no other node. m_ragdollPose is not copied,
    // as modify fills it before reading it.
    copy->m_enable = m_enable;
    copy->m_floorRaycastLayer = m_floorRaycastLayer;
    copy->m_controlData = m_controlData;
    return copy;
}

void hkbPoweredRagdollModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    hkaRagdollInstance* ragdoll = hkbRagdollUtils::getRagdoll(context);
    // The negated comparison also turns away a NaN weight. A ragdoll is found only through the
    // context's character, so m_character below needs no check of its own.
    if (!ragdoll || !(output.getTrackWeight(hkbGeneratorOutput::TRACK_POSE) > 0.0f))
        return;
    hkbGeneratorOutput::RagdollControls const& controls = output.getRagdollControls();
    // One set replaces the other whole, with no merging. The choice is made again on each call, so
    // the node's own data returns as soon as no controls are handed up.
    applyControlData(*ragdoll, controls.m_poweredOn ? controls.m_powered : m_controlData);
    if (hkbRagdollUtils::mapPoseToRagdoll(context.m_character->getSetup(), *ragdoll, output.getPoseLocal(),
                                          output.getNumPoseLocal(), m_ragdollPose))
        hkaRagdollPoweredConstraintController::driveToPose(ragdoll, m_ragdollPose.data());
}

void hkbPoweredRagdollModifier::applyControlData(hkaRagdollInstance& ragdoll, hkbPoweredRagdollControlData const& data)
{
    auto apply = [&data](hkpConstraintMotor* motor) {
        // The type check is what makes the cast below valid; a missing motor or one of another
        // type keeps its settings.
        if (!motor || motor->getType() != hkpConstraintMotor::TYPE_POSITION)
            return;
        auto* position = static_cast<hkpPositionConstraintMotor*>(motor);
        position->m_maxForce = data.m_maxForce;
        // The force range is symmetric: a maximum of 100 lets the motor use -100 to 100.
        position->m_minForce = -data.m_maxForce;
        position->m_tau = data.m_tau;
        position->m_damping = data.m_damping;
        position->m_proportionalRecoveryVelocity = data.m_proportionalRecoveryVelocity;
        position->m_constantRecoveryVelocity = data.m_constantRecoveryVelocity;
    };
    for (hkpConstraintInstance* constraint : ragdoll.getConstraintArray())
    {
        hkpConstraintData* joint = constraint->getData();
        // The type tag decides the cast. A ragdoll joint has three motors to set and a limited
        // hinge one; joints of other types are left alone.
        if (joint->getType() == hkpConstraintData::CONSTRAINT_TYPE_RAGDOLL)
        {
            auto* ragdollJoint = static_cast<hkpRagdollConstraintData*>(joint);
            apply(ragdollJoint->getPlaneMotor());
            apply(ragdollJoint->getConeMotor());
            apply(ragdollJoint->getTwistMotor());
        }
        else if (joint->getType() == hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE)
            apply(static_cast<hkpLimitedHingeConstraintData*>(joint)->getMotor());
    }
}
