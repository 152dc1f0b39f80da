/*
 * Keeps a skeleton's pose in local and model space and converts between them on demand through
 * per-bone dirty flags. Whole-pose setters fill one space and dirty the other; single-bone setters
 * first bring local space up to date, then dirty the model transforms below the bone. Hence, while
 * any local transform is dirty, the whole model space is clean, and the two conversions never wait
 * on each other. Parents having lower indices than children lets one forward pass cover a subtree.
 */
#include "animkit/hkaPose.h"

#include "animkit/hkaSkeleton.h"

// Local transforms start as clean identities and model space as dirty, so a new pose can be read
// at once. The skeleton is kept by pointer and must outlive the pose.
hkaPose::hkaPose(hkaSkeleton const* skeleton)
    : m_skeleton(skeleton), m_local(skeleton->m_numBones), m_model(skeleton->m_numBones),
      m_modelDirty(skeleton->m_numBones, true), m_localDirty(skeleton->m_numBones, false)
{
}

void hkaPose::setToReferencePose()
{
    for (int i = 0; i < getNumBones(); ++i)
        m_local[i] = i < m_skeleton->m_numReferencePose ? m_skeleton->m_referencePose[i] : hkQsTransform();
    m_modelDirty.assign(m_local.size(), true);
    m_localDirty.assign(m_local.size(), false);
}

// Reads one transform per bone. The source must not lie inside m_local, since vector assign does
// not allow its own elements as input.
void hkaPose::setPoseLocalSpace(hkQsTransform const* poseLocal)
{
    m_local.assign(poseLocal, poseLocal + m_local.size());
    m_modelDirty.assign(m_local.size(), true);
    m_localDirty.assign(m_local.size(), false);
}

void hkaPose::setPoseModelSpace(hkQsTransform const* poseModel)
{
    m_model.assign(poseModel, poseModel + m_model.size());
    m_modelDirty.assign(m_local.size(), false);
    m_localDirty.assign(m_local.size(), true);
}

void hkaPose::syncLocalSpace()
{
    for (int i = 0; i < getNumBones(); ++i)
        computeLocalBone(i);
}

// Going upwards by index, each parent is already clean when its child is computed, so the
// recursion stays shallow.
void hkaPose::syncModelSpace()
{
    for (int i = 0; i < getNumBones(); ++i)
        calculateBoneModelSpace(i);
}

std::vector<hkQsTransform> const& hkaPose::getSyncedPoseLocalSpace()
{
    syncLocalSpace();
    return m_local;
}

std::vector<hkQsTransform> const& hkaPose::getSyncedPoseModelSpace()
{
    syncModelSpace();
    return m_model;
}

// Model space is dirtied once, here. Writes made through the reference after model space has been
// computed again go unnoticed, so fetch it anew before each round of edits; its size must stay the
// same.
std::vector<hkQsTransform>& hkaPose::accessUnsyncedPoseLocalSpace()
{
    syncLocalSpace();
    m_modelDirty.assign(m_local.size(), true);
    return m_local;
}

// Recurses up to the nearest clean ancestor, or the root, and cleans each bone on the way back.
hkQsTransform const& hkaPose::calculateBoneModelSpace(int bone)
{
    if (!m_modelDirty[bone])
        return m_model[bone];
    // A dirty model bone always has a clean local transform: only local writes dirty model space.
    int const parent = parentOf(bone);
    if (parent >= 0)
        m_model[bone].setMul(calculateBoneModelSpace(parent), m_local[bone]);
    else
        m_model[bone] = m_local[bone];
    m_modelDirty[bone] = false;
    return m_model[bone];
}

hkQsTransform const& hkaPose::getBoneLocalSpace(int bone)
{
    computeLocalBone(bone);
    return m_local[bone];
}

void hkaPose::setBoneLocalSpace(int bone, hkQsTransform const& transform)
{
    // Other bones' local transforms may still exist only as model transforms, which are about to
    // be dirtied; without this sync they would be lost.
    syncLocalSpace();
    m_local[bone] = transform;
    dirtyModelBelow(bone);
}

void hkaPose::setBoneModelSpace(int bone, hkQsTransform const& transform)
{
    syncLocalSpace();
    dirtyModelBelow(bone);
    m_model[bone] = transform;
    // Cleared after dirtyModelBelow has marked the bone along with its subtree. The children stay
    // dirty and are rebuilt from this new transform and their unchanged local ones.
    m_modelDirty[bone] = false;
    int const parent = parentOf(bone);
    if (parent >= 0)
        m_local[bone].setMulInverseMul(calculateBoneModelSpace(parent), transform);
    else
        m_local[bone] = transform;
}

int hkaPose::parentOf(int bone) const
{
    int const parent = bone < m_skeleton->m_numParentIndices ? m_skeleton->m_parentIndices[bone] : -1;
    // Parents come before children; anything else is treated as a root so walks always end.
    return parent < bone ? parent : -1;
}

// With parents -1, 0, 1, 0, starting at bone 1 marks bones 1 and 2 but leaves 3 alone.
void hkaPose::dirtyModelBelow(int bone)
{
    m_modelDirty[bone] = true;
    for (int i = bone + 1; i < getNumBones(); ++i)
    {
        // A dirty bone's children are dirty already, so only the new subtree changes.
        int const parent = parentOf(i);
        if (parent >= 0 && m_modelDirty[parent])
            m_modelDirty[i] = true;
    }
}

void hkaPose::computeLocalBone(int bone)
{
    if (!m_localDirty[bone])
        return;
    // Local space is dirty only after a model-space set, which leaves model space whole.
    int const parent = parentOf(bone);
    if (parent >= 0)
        m_local[bone].setMulInverseMul(m_model[parent], m_model[bone]);
    else
        m_local[bone] = m_model[bone];
    m_localDirty[bone] = false;
}
