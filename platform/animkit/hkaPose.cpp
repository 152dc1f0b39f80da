#include "animkit/hkaPose.h"

#include "animkit/hkaSkeleton.h"

hkaPose::hkaPose(hkaSkeleton const* skeleton)
    : m_skeleton(skeleton), m_local(skeleton->m_numBones), m_model(skeleton->m_numBones),
      m_modelDirty(skeleton->m_numBones, true)
{
}

void hkaPose::setToReferencePose()
{
    for (int i = 0; i < m_skeleton->m_numBones; ++i)
    {
        m_local[i] = i < m_skeleton->m_numReferencePose ? m_skeleton->m_referencePose[i] : hkQsTransform();
        m_modelDirty[i] = true;
    }
}

void hkaPose::syncModelSpace()
{
    for (int i = 0; i < m_skeleton->m_numBones; ++i)
        computeModelBone(i);
}

std::vector<hkQsTransform> const& hkaPose::getSyncedPoseModelSpace()
{
    syncModelSpace();
    return m_model;
}

hkQsTransform const& hkaPose::getBoneModelSpace(int bone)
{
    computeModelBone(bone);
    return m_model[bone];
}

void hkaPose::setBoneLocalSpace(int bone, hkQsTransform const& transform)
{
    m_local[bone] = transform;
    for (int i = 0; i < m_skeleton->m_numBones; ++i)
        m_modelDirty[i] = true;
}

int hkaPose::parentOf(int bone) const
{
    return bone < m_skeleton->m_numParentIndices ? m_skeleton->m_parentIndices[bone] : -1;
}

void hkaPose::computeModelBone(int bone)
{
    if (!m_modelDirty[bone])
        return;
    int const parent = parentOf(bone);
    if (parent >= 0 && parent < bone)
    {
        computeModelBone(parent);
        m_model[bone].setMul(m_model[parent], m_local[bone]);
    }
    else
        m_model[bone] = m_local[bone];
    m_modelDirty[bone] = false;
}
