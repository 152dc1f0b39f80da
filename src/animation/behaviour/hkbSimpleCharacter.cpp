/*
 * Stores what a behaviour character needs (setup, placement, local pose, event queue, ragdoll
 * controller) and answers queries about bodies and characters near it. Placement, pose and queue
 * are created on first request, so a character that never uses them pays nothing. Placement and
 * pose may instead live in memory handed in from outside, and a flag beside each pointer records
 * whether this object has to free it. The setup and the ragdoll controller are reference counted.
 */
#include "animation/behaviour/hkbSimpleCharacter.h"

#include "animation/nodes/ZKRagdollController.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbSensingUtils.h"
#include "physkit/hkpAllCdPointCollector.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpRigidBody.h"

#include <cstdint>

hkbSimpleCharacter::hkbSimpleCharacter() : m_ragdollController(new ZKRagdollController(this, true, true)) {}

hkbSimpleCharacter::~hkbSimpleCharacter()
{
    // The controller was given a pointer to this character, so it is released while the setup,
    // placement and pose still exist.
    m_ragdollController->removeReference();
    setSetup(nullptr);
    freeWorldFromModel();
    freePoseLocal();
}

void hkbSimpleCharacter::setSetup(hkbCharacterSetup* setup)
{
    // The new setup is referenced before the old one is released; setting the same setup again
    // could otherwise destroy it in between.
    if (setup != nullptr)
    {
        setup->addReference();
    }
    if (m_setup != nullptr)
    {
        m_setup->removeReference();
    }
    m_setup = setup;
}

int hkbSimpleCharacter::numAnimationBones() const
{
    return m_setup != nullptr && m_setup->m_animationSkeleton != nullptr ? m_setup->m_animationSkeleton->m_numBones
                                                                        : 0;
}

hkQsTransform& hkbSimpleCharacter::getWorldFromModel()
{
    if (m_worldFromModel == nullptr)
    {
        m_worldFromModel = new hkQsTransform();
        m_worldFromModel->setIdentity();
        m_ownsWorldFromModel = true;
    }
    return *m_worldFromModel;
}

// Returns null while there is no skeleton or it has no bones, and tries again on the next call.
// Once made, the array keeps its length, even if the setup later changes to a skeleton with more
// bones.
hkQsTransform* hkbSimpleCharacter::getPoseLocal()
{
    int const bones = numAnimationBones();
    if (m_poseLocal == nullptr && bones > 0)
    {
        m_poseLocal = new hkQsTransform[static_cast<std::size_t>(bones)];
        for (int i = 0; i < bones; ++i)
        {
            m_poseLocal[i].setIdentity();
        }
        m_ownsPoseLocal = true;
    }
    return m_poseLocal;
}

hkbEventQueue* hkbSimpleCharacter::getEventQueue()
{
    if (!m_eventQueue)
    {
        m_eventQueue = std::make_unique<hkbEventQueue>();
    }
    return m_eventQueue.get();
}

hkbRagdollController* hkbSimpleCharacter::getRagdollController()
{
    return m_ragdollController;
}

// The old memory is freed before the new pointer is stored, so never pass the block this object
// already owns. With owned set, the transform must come from plain new, as it is released with
// delete.
void hkbSimpleCharacter::setWorldFromModelMemory(hkQsTransform* transform, bool owned)
{
    freeWorldFromModel();
    m_worldFromModel = transform;
    m_ownsWorldFromModel = owned;
}

// Same rules as for the placement, except that an owned block must come from new[] and hold one
// transform per animation bone.
void hkbSimpleCharacter::setPoseLocalMemory(hkQsTransform* transforms, bool owned)
{
    freePoseLocal();
    m_poseLocal = transforms;
    m_ownsPoseLocal = owned;
}

void hkbSimpleCharacter::freeWorldFromModel()
{
    if (m_ownsWorldFromModel)
    {
        delete m_worldFromModel;
    }
    // Clearing the pointer and flag together makes a second call harmless and lets
    // getWorldFromModel start afresh with an identity.
    m_worldFromModel = nullptr;
    m_ownsWorldFromModel = false;
}

void hkbSimpleCharacter::freePoseLocal()
{
    if (m_ownsPoseLocal)
    {
        delete[] m_poseLocal;
    }
    m_poseLocal = nullptr;
    m_ownsPoseLocal = false;
}

void hkbSimpleCharacter::setRagdoll(hkaRagdollInstance* ragdoll)
{
    m_ragdollController->setRagdoll(ragdoll);
}

// Results are appended to out without clearing it, and a body reported by several hits is added
// once per hit.
void hkbSimpleCharacter::getNearbyRigidBodies(hkVector4 const& position, hkReal radius, hkpWorld* world,
                                              std::vector<hkpRigidBody*>& out, bool skipOwnBodies,
                                              bool skipBodiesWithoutCharacter)
{
    hkpAllCdPointCollector collector;
    // The sphere is shrunk by the tolerance and the search distance adds it back, so the reach
    // equals radius: for a tolerance of 0.1, radius 2 becomes 1.9 + 0.1.
    hkbSensingUtils::getClosestPointsToSphere(world, position, radius - kNearbyTolerance, kNearbyTolerance,
                                              collector);
    // A body names its character by storing the address as a 64-bit number in a property, so this
    // object's address is converted the same way for comparison.
    auto const self = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
    for (int i = 0; i < collector.getNumHits(); ++i)
    {
        hkpCollidable const* collidable = collector.getHit(i).m_rootCollidableB;
        auto* const body = collidable != nullptr ? dynamic_cast<hkpRigidBody*>(collidable->getOwner()) : nullptr;
        // Skips hits whose owner is not a rigid body, and bodies that are no longer in a world.
        if (body == nullptr || body->getWorld() == nullptr)
        {
            continue;
        }
        bool const hasCharacter = body->hasProperty(kCharacterPropertyKey);
        if ((skipOwnBodies && hasCharacter && body->getProperty(kCharacterPropertyKey).m_data == self) ||
            (skipBodiesWithoutCharacter && !hasCharacter))
        {
            continue;
        }
        out.push_back(body);
    }
}

void hkbSimpleCharacter::getNearbyCharacters(hkReal radius, std::vector<hkbCharacter*>& out)
{
    // A character whose placement was never set gets an identity here and so counts as standing at
    // the origin.
    hkVector4 const here = getWorldFromModel().m_translation;
    for (hkbCharacter* other : m_otherCharacters)
    {
        hkVector4 const there = other->getWorldFromModel().m_translation;
        hkReal const dx = there.x - here.x;
        hkReal const dy = there.y - here.y;
        hkReal const dz = there.z - here.z;
        // Comparing squares avoids a root, and the edge counts as inside: an offset of (1, 1, 1)
        // gives 3, within radius 2 because 3 <= 4.
        if (dx * dx + dy * dy + dz * dz <= radius * radius)
        {
            out.push_back(other);
        }
    }
}
