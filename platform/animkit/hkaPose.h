#pragma once
#include "animkit/hkQsTransform.h"

#include <vector>

struct hkaSkeleton;

// A pose of one skeleton, held in bone-local space, in model space, or both. Setting one space
// marks the other dirty, bone by bone; a dirty bone is recomputed (with the parents it needs) when
// it is asked for, so a change to one bone recomputes only that bone and those below it.
class hkaPose
{
public:
    explicit hkaPose(hkaSkeleton const* skeleton);

    hkaSkeleton const* getSkeleton() const { return m_skeleton; }
    int getNumBones() const { return static_cast<int>(m_local.size()); }
    // Local space becomes the skeleton's reference pose (identity for bones it lacks).
    void setToReferencePose();
    // One transform per bone of the skeleton.
    void setPoseLocalSpace(hkQsTransform const* poseLocal);
    void setPoseModelSpace(hkQsTransform const* poseModel);

    void syncLocalSpace();
    void syncModelSpace();
    std::vector<hkQsTransform> const& getSyncedPoseLocalSpace();
    std::vector<hkQsTransform> const& getSyncedPoseModelSpace();
    // The local pose to write in place: synced first, and model space is dirty afterwards.
    std::vector<hkQsTransform>& accessUnsyncedPoseLocalSpace();

    // One bone's model-space transform, computed with its dirty parents when dirty.
    hkQsTransform const& calculateBoneModelSpace(int bone);
    hkQsTransform const& getBoneModelSpace(int bone) { return calculateBoneModelSpace(bone); }
    hkQsTransform const& getBoneLocalSpace(int bone);
    // Sets one bone; the bones below it keep their local transforms and follow it.
    void setBoneLocalSpace(int bone, hkQsTransform const& transform);
    void setBoneModelSpace(int bone, hkQsTransform const& transform);

    bool isBoneModelSpaceDirty(int bone) const { return m_modelDirty[bone]; }
    bool isBoneLocalSpaceDirty(int bone) const { return m_localDirty[bone]; }

private:
    int parentOf(int bone) const;
    // Marks bone and every bone below it dirty in model space.
    void dirtyModelBelow(int bone);
    void computeLocalBone(int bone);

    hkaSkeleton const* m_skeleton;
    std::vector<hkQsTransform> m_local;
    std::vector<hkQsTransform> m_model;
    std::vector<bool> m_modelDirty;
    std::vector<bool> m_localDirty;
};
