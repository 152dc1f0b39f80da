/*
 * Connects a character to the skeletons, mappers and ragdoll found in a loaded scene file.
 * setRigData points the setup at the file's animation skeleton, then has loadRagdollAndMappers
 * fill in the ragdoll side and clone the ragdoll, which is scaled if needed and given to the
 * character. Skeletons and mappers remain the file's own objects, held by plain pointer in the
 * setup, while the ragdoll instance is a copy. Missing pieces end the work early without counting
 * as failure.
 */
#include "animation/behaviour/ZKHavokRig.h"

#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animation/nodes/ZKScaleModifierUtils.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "behaviour/hkbCharacterSetup.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkaRagdollInstance.h"
#include "render/scene/ZKGHKXResource.h"

#include <cmath>

ZKHavokRig::ZKHavokRig(ZKURefCountedConstPtr<ZKGHKXResource> rigFile) : mRigFile(std::move(rigFile)) {}

bool ZKHavokRig::setRigData(hkbSimpleCharacter& character, float scale, bool ragdollCloneFirst) const
{
    static_cast<void>(ragdollCloneFirst);
    hkbCharacterSetup* const setup = character.accessSetup();
    hkaAnimationContainer const* const container = mRigFile ? mRigFile->getAnimContainer() : nullptr;
    if (setup == nullptr)
    {
        return true;
    }
    if (container != nullptr && container->m_numSkeletons > 0)
    {
        setup->m_animationSkeleton = container->m_skeletons[0];
    }
    ZKRagdollController* const controller = character.getZKRagdollController();
    // A character that already has a ragdoll keeps it, and its mappers and ragdoll skeleton are
    // left untouched too.
    if (controller == nullptr || controller->getRagdoll() != nullptr)
    {
        return true;
    }
    hkaRagdollInstance* const ragdoll = loadRagdollAndMappers(*setup);
    if (ragdoll == nullptr)
    {
        return true;
    }
    // A scale of 1.005 skips the scaling, 1.01 does not. Scaling touches the clone, so the file's
    // ragdoll stays at its built size.
    if (std::abs(scale - 1.0f) > kScaleTolerance)
    {
        ZKScaleModifierUtils::scaleRagdollInstance(ragdoll, scale, character.getWorldFromModel());
    }
    character.setRagdoll(ragdoll);
    // Gives up the reference that came with the clone. It must follow setRagdoll, since dropping
    // it earlier could destroy the ragdoll before the character has it.
    ragdoll->removeReference();
    return true;
}

hkaRagdollInstance* ZKHavokRig::loadRagdollAndMappers(hkbCharacterSetup& setup) const
{
    hkRootLevelContainer const* const root = mRigFile ? mRigFile->getRootContainer() : nullptr;
    auto const* const ragdoll =
        root != nullptr ? static_cast<hkaRagdollInstance const*>(root->findObjectByType("hkaRagdollInstance")) : nullptr;
    if (ragdoll == nullptr || ragdoll->getSkeleton() == nullptr)
    {
        return nullptr;
    }
    hkaSkeleton const* const skeleton = ragdoll->getSkeleton();
    for (int i = 0; i < skeleton->m_numBones; ++i)
    {
        // These bones belong to the file's skeleton, not to the clone, so the change reaches
        // whoever else uses the same rig.
        skeleton->m_bones[i]->m_lockTranslation = false;
    }
    setup.m_ragdollSkeleton = skeleton;
    for (void const* found = root->findObjectByType("hkaSkeletonMapper"); found != nullptr;
         found = root->findObjectByType("hkaSkeletonMapper", found))
    {
        // Direction is judged by skeleton A alone: the ragdoll's skeleton there means ragdoll to
        // animation, anything else the reverse. If several mappers share a direction, the last one
        // found wins.
        auto const* const mapper = static_cast<hkaSkeletonMapper const*>(found);
        (mapper->m_mapping.m_skeletonA == skeleton ? setup.m_ragdollToAnimationSkeletonMapper
                                                   : setup.m_animationToRagdollSkeletonMapper) = mapper;
    }
    return ragdoll->clone(hkaRagdollInstance::CLONE_INSTANCES_ONLY);
}
