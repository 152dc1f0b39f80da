/*
 * Holds separate helpers that share no state except the counter for collision groups. Finding the
 * ragdoll and mapping a pose onto it serve the modifiers that drive it each frame. The others
 * change the ragdoll itself: its bodies' collision filter and inertia, and its joints' friction.
 */
#include "behaviour/hkbRagdollUtils.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "animkit/hkaSkeletonUtils.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbRagdollController.h"
#include "physkit/hkMatrix3.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"

#include <algorithm>

hkaRagdollInstance* hkbRagdollUtils::getRagdoll(hkbContext const& context)
{
    if (!context.m_character || !context.m_character->getRagdollController())
        return nullptr;
    return context.m_character->getRagdollController()->getRagdoll();
}

void hkbRagdollUtils::initCollisionFilterInfo(hkaRagdollInstance* ragdoll, int rootLayer, int layer)
{
    if (!ragdoll)
        return;
    static int systemGroup = 0;
    // The counter is shared by all calls and runs from 1 to 32767: 0 gives 1, 1 gives 2, and 32767
    // wraps to 1. It skips 0, and a group number comes round again after 32767 ragdolls.
    systemGroup = systemGroup % 0x7fff + 1;
    for (int bone = 0; bone < ragdoll->getNumBones(); ++bone)
    {
        int const parent = ragdoll->getParentOfBone(bone);
        // Bone numbers are shifted by one so that 0 is left to mean no parent. A root with parent
        // -1 gets the pair 1 and 0 as bone 0, while bone 3 below bone 0 gets 4 and 1.
        ragdoll->getRigidBodyOfBone(bone)->setCollisionFilterInfo(
            hkpGroupFilter::calcFilterInfo(parent < 0 ? rootLayer : layer, systemGroup, bone + 1, parent + 1));
    }
}

void hkbRagdollUtils::optimizeRagdollInertia(hkaRagdollInstance* ragdoll)
{
    if (!ragdoll)
        return;
    for (hkpRigidBody* body : ragdoll->getRigidBodyArray())
    {
        hkMatrix3 inertia;
        body->getInertiaLocal(inertia);
        // Only the diagonal is read, so the largest moment is taken along the body's local axes.
        // Moments of 0.1, 0.4 and 0.3 become 0.4 on all three, which raises the smaller ones and
        // lowers none.
        hkReal const largest = std::max({inertia(0, 0), inertia(1, 1), inertia(2, 2)});
        hkMatrix3 sphere;
        sphere.getColumn(0).x = largest;
        sphere.getColumn(1).y = largest;
        sphere.getColumn(2).z = largest;
        body->setInertiaLocal(sphere);
    }
}

void hkbRagdollUtils::turnOffRagdollConstraintFriction(hkaRagdollInstance* ragdoll)
{
    if (!ragdoll)
        return;
    for (hkpConstraintInstance* constraint : ragdoll->getConstraintArray())
    {
        // The casts pick out the two joint kinds that have a friction torque to clear here; a
        // constraint of another kind is passed over.
        if (auto* joint = dynamic_cast<hkpRagdollConstraintData*>(constraint->getData()))
            joint->setMaxFrictionTorque(0.0f);
        else if (auto* hinge = dynamic_cast<hkpLimitedHingeConstraintData*>(constraint->getData()))
            hinge->setMaxFrictionTorque(0.0f);
    }
}

bool hkbRagdollUtils::mapPoseToRagdoll(hkbCharacterSetup const* setup, hkaRagdollInstance const& ragdoll,
                                       hkQsTransform const* poseLocal, int numPoseLocal, std::vector<hkQsTransform>& out)
{
    int const ragdollBones = ragdoll.getNumBones();
    hkaSkeletonMapper const* mapper = setup ? setup->m_animationToRagdollSkeletonMapper : nullptr;
    hkaSkeleton const* from = mapper ? mapper->m_mapping.m_skeletonA : nullptr;
    hkaSkeleton const* to = mapper ? mapper->m_mapping.m_skeletonB : nullptr;
    // The mapper is used only when its skeletons fit both sides, for example 60 animation bones
    // for a pose of 60 and 15 ragdoll bones for a ragdoll of 15. The reference pose must be as
    // long as well, because it is read for each ragdoll bone below.
    if (!from || !to || from->m_numBones != numPoseLocal || to->m_numBones != ragdollBones ||
        to->m_numReferencePose != ragdollBones)
    {
        // A mapper that does not fit ends up here just like a missing one. Equal counts are then
        // taken to mean the same bones in the same order.
        if (numPoseLocal != ragdollBones)
            return false;
        out.assign(poseLocal, poseLocal + numPoseLocal);
        return true;
    }
    std::vector<hkQsTransform> model(static_cast<std::size_t>(numPoseLocal));
    hkaSkeletonUtils::transformLocalPoseToModelPose(numPoseLocal, from->m_parentIndices, poseLocal, model.data());
    std::vector<hkQsTransform> ragdollModel(static_cast<std::size_t>(ragdollBones));
    // The ragdoll's model pose starts as its reference pose, so a bone that the mapping does not
    // write still has a usable placement when the result is turned back into local space.
    hkaSkeletonUtils::transformLocalPoseToModelPose(ragdollBones, to->m_parentIndices, to->m_referencePose,
                                                    ragdollModel.data());
    mapper->mapPose(model.data(), to->m_referencePose, ragdollModel.data(), hkaSkeletonMapper::REFERENCE_POSE);
    out.resize(static_cast<std::size_t>(ragdollBones));
    hkaSkeletonUtils::transformModelPoseToLocalPose(ragdollBones, to->m_parentIndices, ragdollModel.data(), out.data());
    return true;
}
