/*
 * Couples a character's animation to a physics ragdoll, once per frame in two halves. preGenerate
 * takes scratch lists for the frame and reads the ragdoll's present pose back into animation
 * bones; target poses, weights and motion types are then collected in those lists; postGenerate
 * applies them and gives the lists back. Bones are driven by joint motors, by the rigid body
 * controller, or by plain keyframing when neither controller is enabled. The skeleton mappers
 * translate between the detailed animation skeleton and the coarser ragdoll skeleton. A non-null
 * m_motionTypes marks that a frame is open, and setters called outside one do nothing.
 */
#include "animation/nodes/ZKRagdollController.h"

#include "animkit/hkLifoAllocator.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "animkit/hkaSkeletonUtils.h"
#include "animphys/hkaRagdollPoweredConstraintController.h"
#include "animphys/hkaRagdollRigidBodyController.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "physkit/hkTransform.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpKeyFrameUtility.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpPositionConstraintMotor.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"

#include <algorithm>
#include <cstring>
#include <memory>

// The character is kept as a plain pointer with no reference taken, so it must outlive the use of
// this controller.
ZKRagdollController::ZKRagdollController(hkbCharacter* character, bool unused,
                                         bool autoAddRemoveRagdollToWorld)
    : m_character(character), m_autoAddRemoveRagdollToWorld(autoAddRemoveRagdollToWorld)
{
    static_cast<void>(unused);
}

ZKRagdollController::~ZKRagdollController()
{
    // deallocate needs the instance to take its bodies out of the world, so it runs before the
    // reference is dropped.
    if (m_ragdollInstance)
    {
        deallocate();
        m_ragdollInstance->removeReference();
        m_ragdollInstance = nullptr;
    }
    // After a full deallocate both pointers are null and these deletes do nothing; they matter
    // when it returned early or was not called.
    delete m_rigidBodyController;
    delete[] m_currentPose;
}

// Taking the new reference before dropping the old one makes it possible to pass the instance
// already held: a count of 1 goes to 2 and back to 1 instead of reaching 0 in between.
void ZKRagdollController::setRagdoll(hkaRagdollInstance* ragdoll)
{
    // The held instance is always released and the new one always referenced, so a disabled controller
    // neither leaks the one it held nor releases one it never took.
    if (ragdoll)
        ragdoll->addReference();
    // This has to come before m_ragdollInstance changes, since it is the old ragdoll that must
    // leave the world.
    if (m_enabled)
        deallocate();
    if (m_ragdollInstance)
        m_ragdollInstance->removeReference();
    m_ragdollInstance = ragdoll;
    // A disabled controller just holds the reference; m_hasRagdollData is not set, so canDrive
    // keeps refusing.
    if (!m_enabled || !ragdoll)
        return;
    m_hasRagdollData = true;
    // Makes the next postGenerate place the ragdoll on the animated pose; until then the ragdoll's
    // own pose is not used.
    m_firstGenerateAfterRagdollIsAddedToWorld = true;
    hkaSkeleton const* skeleton = animationSkeleton();
    if (!m_currentPose && skeleton)
    {
        // Sized by the animation skeleton, not the ragdoll. The copy is limited to the shorter
        // count because a skeleton may list fewer reference transforms than bones.
        m_currentPose = new hkQsTransform[static_cast<std::size_t>(skeleton->m_numBones)];
        std::copy_n(skeleton->m_referencePose, std::min(skeleton->m_numBones, skeleton->m_numReferencePose),
                    m_currentPose);
    }
}

// Disabling drops the per-ragdoll data but keeps the instance and its reference. Enabling again
// does not bring that data back: canDrive stays false until setRagdoll is called.
void ZKRagdollController::setControllerEnabled(bool enabled)
{
    if (!enabled && m_enabled)
        deallocate();
    m_enabled = enabled;
}

// Undoes the setup made for a ragdoll but leaves m_ragdollInstance and its reference to the
// caller. A second call returns at once because m_hasRagdollData is cleared at the end.
void ZKRagdollController::deallocate()
{
    if (!m_hasRagdollData)
        return;
    if (m_ragdollInstance)
    {
        // The body of bone 0 stands for the whole ragdoll when asking whether it is in a world,
        // and the bone count is tested first so that bone 0 exists. With automatic handling off,
        // the owner of the ragdoll decides when it leaves the world.
        if (m_autoAddRemoveRagdollToWorld && m_ragdollInstance->getNumBones() > 0 &&
            m_ragdollInstance->getRigidBodyOfBone(0)->getWorld())
            m_ragdollInstance->removeFromWorld();
        delete[] m_currentPose;
        m_currentPose = nullptr;
        delete m_rigidBodyController;
        m_rigidBodyController = nullptr;
    }
    m_hasRagdollData = false;
}

hkaSkeleton const* ZKRagdollController::animationSkeleton() const
{
    hkbCharacterSetup const* setup = m_character ? m_character->getSetup() : nullptr;
    return setup ? setup->m_animationSkeleton : nullptr;
}

hkaSkeleton const* ZKRagdollController::ragdollSkeleton() const
{
    hkbCharacterSetup const* setup = m_character ? m_character->getSetup() : nullptr;
    return setup ? setup->m_ragdollSkeleton : nullptr;
}

// Gathers the conditions the frame code relies on without testing them again: a setup, both
// skeletons, and both mappers with their skeletons linked. The bone counts must agree because
// arrays sized by the ragdoll skeleton are indexed by the bodies of the instance.
bool ZKRagdollController::canDrive() const
{
    hkbCharacterSetup const* setup = m_character ? m_character->getSetup() : nullptr;
    return m_enabled && m_hasRagdollData && m_ragdollInstance && setup && setup->m_animationSkeleton &&
           setup->m_ragdollSkeleton && setup->m_animationToRagdollSkeletonMapper &&
           setup->m_animationToRagdollSkeletonMapper->m_mapping.m_skeletonA &&
           setup->m_animationToRagdollSkeletonMapper->m_mapping.m_skeletonB &&
           setup->m_ragdollToAnimationSkeletonMapper &&
           setup->m_ragdollToAnimationSkeletonMapper->m_mapping.m_skeletonA &&
           setup->m_ragdollToAnimationSkeletonMapper->m_mapping.m_skeletonB &&
           m_ragdollInstance->getNumBones() == setup->m_ragdollSkeleton->m_numBones;
}

// Returns null when the allocator has no block. Otherwise the elements are value-initialised, so
// an hkInt32 list starts as zeros. The allocator is last in, first out, so blocks are given back
// in the reverse of the order in which they were taken.
template <class T> T* ZKRagdollController::takeScratch(int count)
{
    void* block = hkLifoAllocator::getInstance().blockAlloc(sizeof(T) * static_cast<std::size_t>(count));
    return block                  ? std::uninitialized_value_construct_n(static_cast<T*>(block), count),
           static_cast<T*>(block) : nullptr;
}

// The count must be the one used when taking the block, because the size is computed again here.
// Clearing the caller's pointer makes a repeated call harmless.
template <class T> void ZKRagdollController::giveScratch(T*& p, int count)
{
    if (p)
        hkLifoAllocator::getInstance().blockFree(p, sizeof(T) * static_cast<std::size_t>(count));
    p = nullptr;
}

void ZKRagdollController::preGenerate(hkReal timestep, hkbContext const& context,
                                      hkbGeneratorOutput const& output)
{
    static_cast<void>(timestep);
    static_cast<void>(context);
    static_cast<void>(output);
    // If the lists of an earlier call are still held, they are kept with the targets already
    // collected, instead of being taken again and leaked.
    if (!canDrive() || m_motionTypes)
        return;
    hkaSkeleton const& animation = *animationSkeleton();
    // The counts are stored so that the lists can be released with the right sizes even if the
    // character's setup changes before postGenerate.
    m_frameRagdollBones = ragdollSkeleton()->m_numBones;
    m_frameAnimationBones = animation.m_numBones;
    m_poweredIndex = takeScratch<hkInt32>(m_frameRagdollBones);
    m_poweredWeight = takeScratch<hkReal>(m_frameRagdollBones);
    m_poweredTargetPose = takeScratch<hkQsTransform>(m_frameAnimationBones);
    m_rigidBodyIndex = takeScratch<hkInt32>(m_frameRagdollBones);
    m_rigidBodyTargetPose = takeScratch<hkQsTransform>(m_frameAnimationBones);
    m_motionTypes = takeScratch<hkpMotion::MotionType>(m_frameRagdollBones);
    // If one list is missing the others are useless, so all are returned; releaseFrameLists copes
    // with the null ones. With m_motionTypes null, postGenerate then skips the frame.
    if (!m_poweredIndex || !m_poweredWeight || !m_poweredTargetPose || !m_rigidBodyIndex ||
        !m_rigidBodyTargetPose || !m_motionTypes)
    {
        releaseFrameLists();
        return;
    }
    int const reference = std::min(animation.m_numBones, animation.m_numReferencePose);
    // Targets and flags last for one frame: the powered overload of setRagdollTargetPose ignores
    // its input until this flag is switched on again after this point.
    m_isPoweredControllerEnabled = false;
    m_poweredControlData.clear();
    // The two index lists use different neutral values. Here -1 means that the bone has no powered
    // control, while 0 in m_rigidBodyIndex selects the default entry of the palette built in
    // driveRigidBodies.
    std::fill_n(m_poweredIndex, m_frameRagdollBones, -1);
    std::fill_n(m_poweredWeight, m_frameRagdollBones, 0.0f);
    std::copy_n(animation.m_referencePose, reference, m_poweredTargetPose);
    m_isRigidBodyControllerEnabled = false;
    m_rigidBodyControlData.clear();
    std::fill_n(m_rigidBodyIndex, m_frameRagdollBones, 0);
    std::copy_n(animation.m_referencePose, reference, m_rigidBodyTargetPose);
    // Starts from what the bodies do now, so a bone for which no type is set this frame keeps its
    // behaviour. A fixed body is recorded as keyframed as well.
    for (int i = 0; i < m_frameRagdollBones; ++i)
        m_motionTypes[i] = m_ragdollInstance->getRigidBodyOfBone(i)->isFixedOrKeyframed()
                               ? hkpMotion::MOTION_KEYFRAMED
                               : hkpMotion::MOTION_DYNAMIC;
    // Without this block the frame stays open and m_currentPose simply keeps the pose of an
    // earlier frame.
    auto* ragdollModel = takeScratch<hkQsTransform>(m_frameRagdollBones);
    if (!ragdollModel)
        return;
    m_ragdollInstance->getPoseModelSpace(ragdollModel, m_character->getWorldFromModel());
    mapLowResPoseModelToHighResPoseLocal(ragdollModel, m_currentPose);
    giveScratch(ragdollModel, m_frameRagdollBones);
}

// Appends the animation bones that follow one ragdoll bone: those paired with it directly, and the
// whole chain for a mapping that starts at it. A bone may be added twice, which is harmless
// because callers copy the same transform again.
void ZKRagdollController::collectMappedBones(int ragdollBone, std::vector<hkInt16>& bones) const
{
    hkaSkeletonMapperData const& map = m_character->getSetup()->m_ragdollToAnimationSkeletonMapper->m_mapping;
    for (int m = 0; m < map.m_numSimpleMappings; ++m)
        if (map.m_simpleMappings[m].m_boneA == ragdollBone)
            bones.push_back(map.m_simpleMappings[m].m_boneB);
    for (int m = 0; m < map.m_numChainMappings; ++m)
        if (map.m_chainMappings[m].m_startBoneA == ragdollBone &&
            hkaSkeletonUtils::getBoneChain(*animationSkeleton(), map.m_chainMappings[m].m_startBoneB,
                                           map.m_chainMappings[m].m_endBoneB, m_chainScratch))
            bones.insert(bones.end(), m_chainScratch.begin(), m_chainScratch.end());
}

// Can be called several times in a frame, each call covering the bones to which it gives a
// positive weight; on a bone covered twice the later call wins. Weights are indexed by ragdoll
// bone, the pose by animation bone.
void ZKRagdollController::setRagdollTargetPose(hkQsTransform const* highResPoseLocal,
                                               hkbPoweredRagdollControlData const& data,
                                               float const* boneWeights)
{
    if (!m_ragdollInstance || !ragdollSkeleton() || !m_isPoweredControllerEnabled || !m_poweredTargetPose ||
        !highResPoseLocal || !boneWeights)
        return;
    std::vector<hkInt16>& bones = m_mappedBones;
    bones.clear();
    for (int i = 0; i < m_frameRagdollBones; ++i)
        if (boneWeights[i] > 0.0f)
            collectMappedBones(i, bones);
    for (hkInt16 bone : bones)
        if (bone >= 0 && bone < m_frameAnimationBones)
            m_poweredTargetPose[bone] = highResPoseLocal[bone];
    // Equal settings share one entry, compared byte by byte. Calls with settings A, B and A again
    // give n = 0, 1 and 0, and two entries are stored.
    auto const same = [&](hkbPoweredRagdollControlData const& d)
    { return std::memcmp(&d, &data, sizeof(data)) == 0; };
    auto found = std::find_if(m_poweredControlData.begin(), m_poweredControlData.end(), same);
    // Taken before the push_back, which may invalidate the iterator. When nothing matched, this is
    // the old size and so the index of the entry about to be added.
    auto const n = static_cast<hkInt32>(found - m_poweredControlData.begin());
    if (found == m_poweredControlData.end())
        m_poweredControlData.push_back(data);
    for (int i = 0; i < m_frameRagdollBones; ++i)
        if (boneWeights[i] > 0.0f)
        {
            m_poweredIndex[i] = n;
            m_poweredWeight[i] = boneWeights[i];
        }
}

void ZKRagdollController::setRagdollTargetPose(hkQsTransform const* highResPoseLocal,
                                               hkaKeyFrameHierarchyUtility::ControlData const& data,
                                               float const* boneWeights)
{
    if (!m_ragdollInstance || !ragdollSkeleton() || !m_isRigidBodyControllerEnabled ||
        !m_rigidBodyTargetPose || !highResPoseLocal || !boneWeights)
        return;
    std::vector<hkInt16>& bones = m_mappedBones;
    // Animation bone 0 is put in the list first, so the root follows the given pose even if no
    // weighted ragdoll bone maps to it.
    bones.assign(1, 0);
    for (int i = 0; i < m_frameRagdollBones; ++i)
        if (boneWeights[i] > 0.0f)
            collectMappedBones(i, bones);
    for (hkInt16 bone : bones)
        if (bone >= 0 && bone < m_frameAnimationBones)
            m_rigidBodyTargetPose[bone] = highResPoseLocal[bone];
    auto const same = [&](hkaKeyFrameHierarchyUtility::ControlData const& d)
    { return std::memcmp(&d, &data, sizeof(data)) == 0; };
    auto found = std::find_if(m_rigidBodyControlData.begin(), m_rigidBodyControlData.end(), same);
    auto const n = static_cast<hkInt32>(found - m_rigidBodyControlData.begin());
    if (found == m_rigidBodyControlData.end())
        m_rigidBodyControlData.push_back(data);
    // One is added because driveRigidBodies puts a default entry in front: the first stored
    // settings have n = 0 and end up at palette index 1.
    for (int i = 0; i < m_frameRagdollBones; ++i)
        if (boneWeights[i] > 0.0f)
            m_rigidBodyIndex[i] = n + 1;
}

// A short list changes just the leading bones and extra entries are ignored. The result is not
// final, since postGenerate can still override it for powered bones or when it keyframes the whole
// ragdoll.
void ZKRagdollController::setRagdollBoneMotionTypes(std::vector<hkpMotion::MotionType> const& types)
{
    if (!m_ragdollInstance || !m_motionTypes)
        return;
    int const count = std::min(static_cast<int>(types.size()), m_frameRagdollBones);
    std::copy_n(types.begin(), count, m_motionTypes);
}

void ZKRagdollController::setRagdollMotionType(hkpMotion::MotionType type)
{
    if (!m_ragdollInstance || !m_motionTypes)
        return;
    std::fill_n(m_motionTypes, m_frameRagdollBones, type);
}

// The mapper gives no ragdoll motion for unmapped bones, so these are filled from the caller's
// pose. This writes into m_currentPose, and the returned pointer belongs to the controller and
// ends with deallocate. Without a pose or a mapper the array is returned as it stands, possibly
// null.
hkQsTransform const* ZKRagdollController::getRagdollPose(hkQsTransform const* poseLocal)
{
    hkbCharacterSetup const* setup = m_character ? m_character->getSetup() : nullptr;
    if (!m_currentPose || !poseLocal || !setup || !setup->m_ragdollToAnimationSkeletonMapper)
        return m_currentPose;
    hkaSkeletonMapperData const& map = setup->m_ragdollToAnimationSkeletonMapper->m_mapping;
    for (int u = 0; u < map.m_numUnmappedBones; ++u)
        if (hkInt16 const bone = map.m_unmappedBones[u];
            bone >= 0 && bone < setup->m_animationSkeleton->m_numBones)
            m_currentPose[bone] = poseLocal[bone];
    return m_currentPose;
}

// Leaves the output untouched when there is no placed ragdoll to report, so the caller should fill
// it with a fallback first. The position comes from the body of bone 0, and its rotation is
// replaced by identity.
void ZKRagdollController::getRagdollWorldFromModel(hkQsTransform& out) const
{
    if (!m_ragdollInstance || m_firstGenerateAfterRagdollIsAddedToWorld || !m_enabled ||
        m_ragdollInstance->getNumBones() == 0)
        return;
    out.setFromTransformNoScale(m_ragdollInstance->getRigidBodyOfBone(0)->getTransform());
    out.m_rotation.setIdentity();
}

void ZKRagdollController::mapLowResPoseModelToHighResPoseLocal(hkQsTransform const* ragdollModel,
                                                               hkQsTransform* highResLocal) const
{
    hkaSkeleton const& animation = *animationSkeleton();
    auto* model = takeScratch<hkQsTransform>(animation.m_numBones);
    if (!model)
        return;
    // The reference pose is laid down first so that bones the mapper does not write still hold a
    // sensible transform. Before the ragdoll has been placed, the mapper is skipped and the result
    // is the plain reference pose.
    hkaSkeletonUtils::transformLocalPoseToModelPose(animation.m_numBones, animation.m_parentIndices,
                                                    animation.m_referencePose, model);
    if (!m_firstGenerateAfterRagdollIsAddedToWorld)
        m_character->getSetup()->m_ragdollToAnimationSkeletonMapper->mapPose(
            ragdollModel, animation.m_referencePose, model, hkaSkeletonMapper::CURRENT_POSE);
    hkaSkeletonUtils::transformModelPoseToLocalPose(animation.m_numBones, animation.m_parentIndices, model,
                                                    highResLocal);
    giveScratch(model, animation.m_numBones);
}

void ZKRagdollController::mapHighResPoseLocalToLowResPoseModel(hkQsTransform const* highResLocal,
                                                               hkQsTransform* lowResModel) const
{
    hkaSkeleton const& animation = *animationSkeleton();
    hkaSkeleton const& ragdoll = *ragdollSkeleton();
    auto* model = takeScratch<hkQsTransform>(animation.m_numBones);
    if (!model)
        return;
    hkaSkeletonUtils::transformLocalPoseToModelPose(animation.m_numBones, animation.m_parentIndices,
                                                    highResLocal, model);
    // As in the opposite direction, the destination starts from its own reference pose before the
    // mapper overwrites the mapped bones.
    hkaSkeletonUtils::transformLocalPoseToModelPose(ragdoll.m_numBones, ragdoll.m_parentIndices,
                                                    ragdoll.m_referencePose, lowResModel);
    m_character->getSetup()->m_animationToRagdollSkeletonMapper->mapPose(
        model, ragdoll.m_referencePose, lowResModel, hkaSkeletonMapper::CURRENT_POSE);
    giveScratch(model, animation.m_numBones);
}

void ZKRagdollController::mapHighResPoseLocalToLowResPoseLocal(hkQsTransform const* highResLocal,
                                                               hkQsTransform* lowResLocal) const
{
    hkaSkeleton const& ragdoll = *ragdollSkeleton();
    auto* model = takeScratch<hkQsTransform>(ragdoll.m_numBones);
    if (!model)
        return;
    // The mapper works in model space, so the local pose needed by the controllers is derived from
    // the mapped model pose afterwards.
    mapHighResPoseLocalToLowResPoseModel(highResLocal, model);
    hkaSkeletonUtils::transformModelPoseToLocalPose(ragdoll.m_numBones, ragdoll.m_parentIndices, model,
                                                    lowResLocal);
    giveScratch(model, ragdoll.m_numBones);
}

void ZKRagdollController::mapHighResPoseLocalToLowResPoseWorld(hkQsTransform const* highResLocal,
                                                               hkQsTransform const& worldFromModel,
                                                               hkQsTransform* lowResWorld) const
{
    hkaSkeleton const& ragdoll = *ragdollSkeleton();
    auto* model = takeScratch<hkQsTransform>(ragdoll.m_numBones);
    if (!model)
        return;
    mapHighResPoseLocalToLowResPoseModel(highResLocal, model);
    hkaSkeletonUtils::transformModelPoseToWorldPose(ragdoll.m_numBones, worldFromModel, model, lowResWorld);
    giveScratch(model, ragdoll.m_numBones);
}

// The order matters: place a new ragdoll, settle the motion types, apply them to the bodies, then
// drive. Whichever way it leaves, the frame lists are returned.
void ZKRagdollController::postGenerate(hkReal timestep, hkbContext const& context,
                                       hkbGeneratorOutput const& output)
{
    // The pose must have one transform per animation bone, since it is read with the bone count
    // stored by preGenerate.
    if (!canDrive() || !m_motionTypes || output.getNumPoseLocal() != m_frameAnimationBones)
    {
        releaseFrameLists();
        return;
    }
    // Also creates m_rigidBodyController, which driveRigidBodies uses without a test.
    if (m_firstGenerateAfterRagdollIsAddedToWorld)
        placeRagdollOnPose(context, output);
    // Remembers that the controller has been idle, so that it is reinitialised on the next frame
    // in which it drives.
    if (!m_isRigidBodyControllerEnabled)
        m_firstGenerateAfterRigidBodyControllerActive = true;
    if (!m_isPoweredControllerEnabled && !m_isRigidBodyControllerEnabled && timestep > 0.0f)
        keyframeToPose(timestep, output);
    else
        for (int i = 0; i < m_frameRagdollBones; ++i)
            if (m_poweredIndex[i] != -1)
            {
                // Powered control wins over keyframe control.
                m_rigidBodyIndex[i] = -1;
                m_motionTypes[i] = hkpMotion::MOTION_DYNAMIC;
            }
    applyMotionTypesAndConstraints();
    if (timestep > 0.0f)
    {
        if (m_isRigidBodyControllerEnabled)
            driveRigidBodies(timestep);
        // Runs even when no bone is powered, because it also switches off motors left active by an
        // earlier frame.
        int const powered = updateJointMotors();
        if (!m_poweredControlData.empty() && m_isPoweredControllerEnabled && powered > 0)
        {
            auto* target = takeScratch<hkQsTransform>(m_frameRagdollBones);
            if (target)
            {
                mapHighResPoseLocalToLowResPoseLocal(m_poweredTargetPose, target);
                hkaRagdollPoweredConstraintController::driveToPose(m_ragdollInstance, target);
                giveScratch(target, m_frameRagdollBones);
            }
        }
    }
    releaseFrameLists();
}

// Puts the ragdoll on the animated pose and brings it to rest, so that speed left from earlier use
// does not throw it off the pose.
void ZKRagdollController::placeRagdollOnPose(hkbContext const& context, hkbGeneratorOutput const& output)
{
    auto* model = takeScratch<hkQsTransform>(m_frameRagdollBones);
    if (model)
    {
        mapHighResPoseLocalToLowResPoseModel(output.getPoseLocal(), model);
        m_ragdollInstance->setPoseModelSpace(model, output.getWorldFromModel());
        giveScratch(model, m_frameRagdollBones);
    }
    for (hkpRigidBody* body : m_ragdollInstance->getRigidBodyArray())
    {
        body->activate();
        body->setLinearVelocity({});
        body->setAngularVelocity({});
    }
    // A kit controller of an earlier generate is replaced, whichever ragdoll it served.
    delete m_rigidBodyController;
    m_rigidBodyController = new hkaRagdollRigidBodyController(m_ragdollInstance);
    // The ragdoll joins the world after its pose is set, so it does not appear for a moment at its
    // old place.
    if (m_autoAddRemoveRagdollToWorld && !m_ragdollInstance->getRigidBodyOfBone(0)->getWorld() &&
        context.m_world)
        m_ragdollInstance->addToWorld(context.m_world, true);
    m_firstGenerateAfterRagdollIsAddedToWorld = false;
}

void ZKRagdollController::keyframeToPose(hkReal timestep, hkbGeneratorOutput const& output)
{
    std::fill_n(m_motionTypes, m_frameRagdollBones, hkpMotion::MOTION_KEYFRAMED);
    auto* world = takeScratch<hkQsTransform>(m_frameRagdollBones);
    if (!world)
        return;
    mapHighResPoseLocalToLowResPoseWorld(output.getPoseLocal(), output.getWorldFromModel(), world);
    for (int i = 0; i < m_frameRagdollBones; ++i)
        if (hkpRigidBody* body = m_ragdollInstance->getRigidBodyOfBone(i))
            hkpKeyFrameUtility::applyHardKeyFrame(world[i].m_translation, world[i].m_rotation,
                                                  1.0f / timestep, body);
    giveScratch(world, m_frameRagdollBones);
}

void ZKRagdollController::applyMotionTypesAndConstraints()
{
    // Types are compared first because a change wakes the body and repeats its collision
    // filtering. The bodies come before the joints, since the next loop reads their new types.
    for (int i = 0; i < m_frameRagdollBones; ++i)
    {
        hkpRigidBody* body = m_ragdollInstance->getRigidBodyOfBone(i);
        if (body && body->getMotionType() != m_motionTypes[i])
            body->setMotionType(m_motionTypes[i], HK_ENTITY_ACTIVATION_DO_ACTIVATE,
                                HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK);
    }
    for (hkpConstraintInstance* joint : m_ragdollInstance->getConstraintArray())
    {
        hkpRigidBody const* a = joint->getRigidBodyA();
        hkpRigidBody const* b = joint->getRigidBodyB();
        // A joint between two bodies that physics cannot move has nothing to solve and could only
        // work against the keyframes. One dynamic body is enough to enable it again.
        bool const held = a && b && a->isFixedOrKeyframed() && b->isFixedOrKeyframed();
        if (held && joint->isEnabled())
            joint->disable();
        else if (!held && !joint->isEnabled())
            joint->enable();
    }
}

void ZKRagdollController::driveRigidBodies(hkReal timestep)
{
    // Entry 0 is a default control for bones that no call covered; the settings collected this
    // frame follow from entry 1. Powered bones carry -1 in the index list.
    m_rigidBodyController->m_controlDataPalette.assign(1, hkaKeyFrameHierarchyUtility::ControlData());
    m_rigidBodyController->m_controlDataPalette.insert(m_rigidBodyController->m_controlDataPalette.end(),
                                                       m_rigidBodyControlData.begin(),
                                                       m_rigidBodyControlData.end());
    m_rigidBodyController->m_bodyIndexToPaletteIndex.assign(m_rigidBodyIndex,
                                                            m_rigidBodyIndex + m_frameRagdollBones);
    auto* target = takeScratch<hkQsTransform>(m_frameRagdollBones);
    if (!target)
        return;
    mapHighResPoseLocalToLowResPoseLocal(m_rigidBodyTargetPose, target);
    // Clears state from before the idle time. The flag is reset here, after the scratch test, so a
    // frame without scratch memory leaves the reinitialisation pending.
    if (m_firstGenerateAfterRigidBodyControllerActive)
    {
        m_rigidBodyController->reinitialize();
        m_firstGenerateAfterRigidBodyControllerActive = false;
    }
    m_rigidBodyController->driveToPose(timestep, target, m_character->getWorldFromModel(), nullptr);
    giveScratch(target, m_frameRagdollBones);
}

// Sets the motors of the joints from this frame's powered controls and returns how many joints are
// driven; with none, postGenerate skips driving to the pose.
int ZKRagdollController::updateJointMotors()
{
    int powered = 0;
    std::vector<hkpConstraintInstance*> const& joints = m_ragdollInstance->getConstraintArray();
    for (int i = 0; i < m_frameRagdollBones; ++i)
    {
        hkbPoweredRagdollControlData const* control =
            m_poweredIndex[i] >= 0 ? &m_poweredControlData[static_cast<std::size_t>(m_poweredIndex[i])]
                                   : nullptr;
        // Joint i - 1 belongs to bone i, so bone 3 uses joint 2, and the root has no joint to
        // power.
        int const j = i - 1;
        if (j < 0 || j >= static_cast<int>(joints.size()))
            continue;
        hkpConstraintData* data = joints[static_cast<std::size_t>(j)]->getData();
        if (data->getType() == hkpConstraintData::CONSTRAINT_TYPE_RAGDOLL)
        {
            auto* limb = static_cast<hkpRagdollConstraintData*>(data);
            limb->setMotorsActive(control != nullptr);
            if (!control)
                continue;
            setMotor(limb->getPlaneMotor(), *control, m_poweredWeight[i]);
            setMotor(limb->getConeMotor(), *control, m_poweredWeight[i]);
            setMotor(limb->getTwistMotor(), *control, m_poweredWeight[i]);
            ++powered;
        }
        else if (data->getType() == hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE)
        {
            auto* hinge = static_cast<hkpLimitedHingeConstraintData*>(data);
            hinge->setMotorActive(control != nullptr);
            if (!control)
                continue;
            setMotor(hinge->getMotor(), *control, m_poweredWeight[i]);
            ++powered;
        }
    }
    return powered;
}

// The weight scales just the force limit: a maximum of 200 with weight 0.25 gives 50, while the
// other settings are copied as they are. Motors of another type are left alone, because the cast
// holds for position motors.
void ZKRagdollController::setMotor(hkpConstraintMotor* motor, hkbPoweredRagdollControlData const& control,
                                   hkReal weight)
{
    if (!motor || motor->getType() != hkpConstraintMotor::TYPE_POSITION)
        return;
    auto* position = static_cast<hkpPositionConstraintMotor*>(motor);
    position->m_maxForce = control.m_maxForce * weight;
    position->m_tau = control.m_tau;
    position->m_damping = control.m_damping;
    position->m_proportionalRecoveryVelocity = control.m_proportionalRecoveryVelocity;
    position->m_constantRecoveryVelocity = control.m_constantRecoveryVelocity;
}

// The exact reverse of the order in preGenerate, as the allocator requires. It is harmless when
// nothing is held, and it leaves m_motionTypes null, which closes the frame.
void ZKRagdollController::releaseFrameLists()
{
    giveScratch(m_motionTypes, m_frameRagdollBones);
    giveScratch(m_rigidBodyTargetPose, m_frameAnimationBones);
    giveScratch(m_rigidBodyIndex, m_frameRagdollBones);
    giveScratch(m_poweredTargetPose, m_frameAnimationBones);
    giveScratch(m_poweredWeight, m_frameRagdollBones);
    giveScratch(m_poweredIndex, m_frameRagdollBones);
}
