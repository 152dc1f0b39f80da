/*
 * Builds a character from a setup alone: its pose is copied from the skeleton's reference pose,
 * and its searches for neighbours find nothing.
 */
#include "animation/nodes/ZKSampleCharacter.h"

#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbCharacterSetup.h"

ZKSampleCharacter::ZKSampleCharacter(hkbCharacterSetup const* setup)
    : m_setup(setup)
{
    hkaSkeleton const* skeleton = setup ? setup->m_animationSkeleton : nullptr;
    if (!skeleton)
        return;
    m_pose.resize(static_cast<std::size_t>(skeleton->m_numBones));
    // Both limits are needed: with 5 bones and 3 reference transforms, the last two bones keep the
    // default transform.
    for (int i = 0; i < skeleton->m_numBones && i < skeleton->m_numReferencePose; ++i)
        m_pose[static_cast<std::size_t>(i)] = skeleton->m_referencePose[i];
}

void ZKSampleCharacter::getNearbyRigidBodies(hkVector4 const& position, hkReal radius, hkpWorld* world,
                                             std::vector<hkpRigidBody*>& out, bool skipOwnBodies,
                                             bool skipBodiesWithoutCharacter)
{
    // Offline there is no world around the character.
    static_cast<void>(position);
    // The list is neither filled nor cleared, so entries the caller already had stay in it.
    static_cast<void>(radius);
    static_cast<void>(world);
    static_cast<void>(out);
    static_cast<void>(skipOwnBodies);
    static_cast<void>(skipBodiesWithoutCharacter);
}

void ZKSampleCharacter::getNearbyCharacters(hkReal radius, std::vector<hkbCharacter*>& out)
{
    static_cast<void>(radius);
    static_cast<void>(out);
}
