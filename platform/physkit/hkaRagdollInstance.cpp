/*
 * Moves a set of bodies and their constraints in and out of a world as one unit, and converts
 * between the bodies' world transforms and a model-space pose. The position in m_bodies is the
 * bone number throughout. m_world is null outside a world: addToWorld sets it, removeFromWorld
 * clears it, and replaceConstraint and the destructor consult it to decide whether the world must
 * be updated too.
 */
#include "physkit/hkaRagdollInstance.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaSkeleton.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

#include <algorithm>

hkaRagdollInstance::hkaRagdollInstance(std::vector<hkpRigidBody*> const& bodies,
                                       std::vector<hkpConstraintInstance*> const& constraints,
                                       hkaSkeleton const* skeleton)
    : m_bodies(bodies), m_constraints(constraints), m_skeleton(skeleton)
{
    for (hkpRigidBody* body : m_bodies)
        body->addReference();
    for (hkpConstraintInstance* constraint : m_constraints)
        constraint->addReference();
}

hkaRagdollInstance::~hkaRagdollInstance()
{
    // The world is left first, while the references below still keep the bodies and constraints
    // alive.
    if (m_world)
        removeFromWorld();
    for (hkpConstraintInstance* constraint : m_constraints)
        constraint->removeReference();
    for (hkpRigidBody* body : m_bodies)
        body->removeReference();
}

hkaRagdollInstance* hkaRagdollInstance::clone(CloneMode) const
{
    std::vector<hkpRigidBody*> bodies;
    for (hkpRigidBody* body : m_bodies)
        bodies.push_back(body->clone());
    // Maps an entity of this ragdoll to its clone at the same position, so m_bodies[2] becomes
    // bodies[2]. An entity from outside is returned unchanged, which leaves a cloned constraint
    // attached to that same outside entity.
    auto counterpart = [&](hkpEntity* entity) -> hkpEntity*
    {
        auto const found = std::find(m_bodies.begin(), m_bodies.end(), entity);
        return found == m_bodies.end() ? entity : bodies[static_cast<std::size_t>(found - m_bodies.begin())];
    };
    std::vector<hkpConstraintInstance*> constraints;
    for (hkpConstraintInstance* constraint : m_constraints)
        constraints.push_back(new hkpConstraintInstance(counterpart(constraint->getEntityA()),
                                                        counterpart(constraint->getEntityB()),
                                                        constraint->getData(), constraint->getPriority()));
    // m_world is not carried over, so the copy starts outside any world.
    auto* copy = new hkaRagdollInstance(bodies, constraints, m_skeleton);
    // The copy holds its own references now.
    for (hkpConstraintInstance* constraint : constraints)
        constraint->removeReference();
    for (hkpRigidBody* body : bodies)
        body->removeReference();
    return copy;
}

int hkaRagdollInstance::getBoneIndexOfRigidBody(hkpRigidBody const* body) const
{
    auto const found = std::find(m_bodies.begin(), m_bodies.end(), body);
    return found == m_bodies.end() ? -1 : static_cast<int>(found - m_bodies.begin());
}

int hkaRagdollInstance::getParentOfBone(int bone) const
{
    // A bone past the end of the parent table has no parent and gives -1; bone must not be
    // negative.
    return bone < m_skeleton->m_numParentIndices ? m_skeleton->m_parentIndices[bone] : -1;
}

bool hkaRagdollInstance::replaceConstraint(int index, hkpConstraintInstance* constraint)
{
    if (!constraint || index < 0 || index >= static_cast<int>(m_constraints.size()))
        return false;
    // Taken before the old reference is released, so putting a constraint in its own place cannot
    // destroy it.
    constraint->addReference();
    hkpConstraintInstance*& slot = m_constraints[static_cast<std::size_t>(index)];
    // The old constraint leaves the world before its reference goes; one that is already out of
    // the world is not removed again.
    if (m_world && slot->getWorld())
        m_world->removeConstraint(slot);
    slot->removeReference();
    slot = constraint;
    if (m_world)
        m_world->addConstraint(constraint);
    return true;
}

bool hkaRagdollInstance::addToWorld(hkpWorld* world, bool)
{
    // Bodies enter with their filter info, so the world filters their pairs as they come in.
    if (m_world || !world)
        return false;
    m_world = world;
    // Bodies go first so that the constraints find them already in the world.
    for (hkpRigidBody* body : m_bodies)
        world->addEntity(body);
    for (hkpConstraintInstance* constraint : m_constraints)
        world->addConstraint(constraint);
    return true;
}

bool hkaRagdollInstance::removeFromWorld()
{
    if (!m_world)
        return false;
    // Undoes addToWorld in reverse, constraints before the bodies they join. The getWorld tests
    // skip members that have left the world on their own.
    for (auto it = m_constraints.rbegin(); it != m_constraints.rend(); ++it)
        if ((*it)->getWorld())
            m_world->removeConstraint(*it);
    for (auto it = m_bodies.rbegin(); it != m_bodies.rend(); ++it)
        if ((*it)->getWorld())
            m_world->removeEntity(*it);
    m_world = nullptr;
    return true;
}

void hkaRagdollInstance::getPoseModelSpace(hkQsTransform* poseModelOut,
                                           hkQsTransform const& worldFromModel) const
{
    for (int bone = 0; bone < getNumBones(); ++bone)
    {
        hkQsTransform worldFromBone;
        getWorldFromBoneTransform(bone, worldFromBone);
        // Takes worldFromModel back out: with no rotation, a model at x=10 and a body at x=12 give
        // a bone at x=2. poseModelOut needs room for getNumBones() entries.
        poseModelOut[bone].setMulInverseMul(worldFromModel, worldFromBone);
    }
}

void hkaRagdollInstance::setPoseModelSpace(hkQsTransform const* poseModel,
                                           hkQsTransform const& worldFromModel)
{
    for (int bone = 0; bone < getNumBones(); ++bone)
    {
        hkQsTransform worldFromBone;
        // The inverse of getPoseModelSpace: a model at x=10 and a bone at x=2 put the body at
        // x=12. poseModel must hold getNumBones() entries.
        worldFromBone.setMul(worldFromModel, poseModel[bone]);
        hkTransform transform;
        worldFromBone.copyToTransformNoScale(transform);
        m_bodies[static_cast<std::size_t>(bone)]->setTransform(transform);
    }
}

void hkaRagdollInstance::getWorldFromBoneTransform(int bone, hkQsTransform& worldFromBoneOut) const
{
    worldFromBoneOut.setFromTransformNoScale(m_bodies[static_cast<std::size_t>(bone)]->getTransform());
}
