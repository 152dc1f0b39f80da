#pragma once
#include "physkit/hkReferencedObject.h"

#include <vector>

class hkQsTransform;
class hkpConstraintInstance;
class hkpRigidBody;
class hkpWorld;
struct hkaSkeleton;

// A ragdoll: one rigid body per bone of its skeleton (body i is bone i, its frame the bone's frame)
// and the constraints that join them. Holds a reference on every body and constraint; the skeleton
// must outlive the ragdoll and every clone of it.
class hkaRagdollInstance : public hkReferencedObject
{
public:
    enum CloneMode
    {
        // New bodies and constraint instances; shapes and constraint data are shared.
        CLONE_INSTANCES_ONLY = 1,
    };

    // bodies.size() must equal the skeleton's bone count.
    hkaRagdollInstance(std::vector<hkpRigidBody*> const& bodies,
                       std::vector<hkpConstraintInstance*> const& constraints, hkaSkeleton const* skeleton);
    ~hkaRagdollInstance() override;

    hkaRagdollInstance* clone(CloneMode mode = CLONE_INSTANCES_ONLY) const;

    hkaSkeleton const* getSkeleton() const { return m_skeleton; }
    int getNumBones() const { return static_cast<int>(m_bodies.size()); }
    hkpRigidBody* getRigidBodyOfBone(int bone) const { return m_bodies[static_cast<std::size_t>(bone)]; }
    // -1 for a body that is not the ragdoll's.
    int getBoneIndexOfRigidBody(hkpRigidBody const* body) const;
    int getParentOfBone(int bone) const;
    std::vector<hkpRigidBody*> const& getRigidBodyArray() const { return m_bodies; }
    std::vector<hkpConstraintInstance*> const& getConstraintArray() const { return m_constraints; }
    // Puts the constraint at index in place of the one there (false, nothing changed, for an index out of
    // range): takes a reference on the new one and releases the old; in a world, the new one enters it.
    bool replaceConstraint(int index, hkpConstraintInstance* constraint);

    // Bodies, then constraints; false (nothing added) when it is in a world already.
    bool addToWorld(hkpWorld* world, bool updateFilter);
    // False when it is in no world.
    bool removeFromWorld();
    hkpWorld* getWorld() const { return m_world; }

    // Each bone's transform in model space, read from its body (scale one).
    void getPoseModelSpace(hkQsTransform* poseModelOut, hkQsTransform const& worldFromModel) const;
    // Puts each body where its bone of the model-space pose lies in the world (scale ignored).
    void setPoseModelSpace(hkQsTransform const* poseModel, hkQsTransform const& worldFromModel);
    void getWorldFromBoneTransform(int bone, hkQsTransform& worldFromBoneOut) const;

private:
    std::vector<hkpRigidBody*> m_bodies;
    std::vector<hkpConstraintInstance*> m_constraints;
    hkaSkeleton const* m_skeleton;
    hkpWorld* m_world = nullptr;
};
