#pragma once
#include "animkit/hkQsTransform.h"

#include <vector>

struct hkaSkeleton;

// A pose of one skeleton. Bone-local space is where the pose is set; model space follows on
// demand: a change marks it dirty until it is synced or one bone of it is asked for.
class hkaPose
{
public:
    explicit hkaPose(hkaSkeleton const* skeleton);

    hkaSkeleton const* getSkeleton() const { return m_skeleton; }
    // Local space becomes the skeleton's reference pose (identity for bones it lacks).
    void setToReferencePose();
    // Local space is where the pose is set, so it is always in sync.
    void syncLocalSpace() {}
    void syncModelSpace();
    // Every bone's model-space transform, synced first.
    std::vector<hkQsTransform> const& getSyncedPoseModelSpace();
    std::vector<hkQsTransform> const& getSyncedPoseLocalSpace() const { return m_local; }
    // One bone's model-space transform, computed (with its parents) when dirty.
    hkQsTransform const& getBoneModelSpace(int bone);
    hkQsTransform const& getBoneLocalSpace(int bone) const { return m_local[bone]; }
    void setBoneLocalSpace(int bone, hkQsTransform const& transform);

private:
    int parentOf(int bone) const;
    void computeModelBone(int bone);

    hkaSkeleton const* m_skeleton;
    std::vector<hkQsTransform> m_local;
    std::vector<hkQsTransform> m_model;
    std::vector<bool> m_modelDirty;
};
