#include "animphys/hkaRagdollPoweredConstraintController.h"

#include "animkit/hkQsTransform.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"

#include <cmath>

namespace
{
hkReal poweredDot(hkVector4 const& a, hkVector4 const& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

hkVector4 poweredCross(hkVector4 const& a, hkVector4 const& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// The hinge angle at which body B stands turned by aFromB relative to body A: how far B's
// perpendicular axis lies from A's, about A's hinge axis.
hkReal poweredHingeAngle(hkpLimitedHingeConstraintData const& hinge, hkQuaternion const& aFromB)
{
    hkRotation const& frameA = hinge.getConstraintFrameA().getRotation();
    hkVector4 const perpendicularB = aFromB.rotate(hinge.getConstraintFrameB().getRotation().m_col1);
    return std::atan2(poweredDot(poweredCross(frameA.m_col1, perpendicularB), frameA.m_col0),
                      poweredDot(frameA.m_col1, perpendicularB));
}
} // namespace

void hkaRagdollPoweredConstraintController::driveToPose(hkaRagdollInstance* ragdoll, hkQsTransform const* poseLocal)
{
    for (hkpConstraintInstance* constraint : ragdoll->getConstraintArray())
    {
        int const bone = ragdoll->getBoneIndexOfRigidBody(static_cast<hkpRigidBody const*>(constraint->getEntityB()));
        int const parent = ragdoll->getBoneIndexOfRigidBody(static_cast<hkpRigidBody const*>(constraint->getEntityA()));
        if (bone < 0 || parent < 0 || ragdoll->getParentOfBone(bone) != parent)
            continue;
        hkQuaternion const& target = poseLocal[bone].m_rotation;
        hkpConstraintData* data = constraint->getData();
        if (data->getType() == hkpConstraintData::CONSTRAINT_TYPE_RAGDOLL)
            static_cast<hkpRagdollConstraintData*>(data)->setTargetRelativeOrientationOfBodies(target);
        else if (data->getType() == hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE)
        {
            auto* hinge = static_cast<hkpLimitedHingeConstraintData*>(data);
            hinge->setMotorTargetAngle(poweredHingeAngle(*hinge, target));
        }
    }
}
