/*
 * Fetches the pose's model-space transforms once and draws one line for each bone with a usable
 * parent, so five bones with a single root give four lines.
 */
#include "render/scene/ZKHavokPoseDebugDrawer.h"

#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "core/math/ZKUVector3.h"
#include "render/IZKRShapeDraw.h"

#include <vector>

void ZKHavokPoseDebugDrawer::debugDraw(hkaPose& pose, ZKUColor const& colour) const
{
    int const bones = pose.getNumBones();
    hkaSkeleton const* const skeleton = pose.getSkeleton();
    if (bones < 2 || skeleton == nullptr)
    {
        return;
    }
    std::vector<hkQsTransform> const& model = pose.getSyncedPoseModelSpace();
    for (int bone = 0; bone < bones; ++bone)
    {
        // A bone beyond the end of the parent table counts as a root. Its -1 is caught by the
        // range test below, which also keeps the parent index inside the model transforms.
        int const parent = bone < skeleton->m_numParentIndices ? skeleton->m_parentIndices[bone] : -1;
        if (parent < 0 || parent >= bones)
        {
            continue;
        }
        hkVector4 const& from = model[static_cast<size_t>(parent)].m_translation;
        hkVector4 const& to = model[static_cast<size_t>(bone)].m_translation;
        mShapeDraw.drawLine(ZKUVector3(from.x, from.y, from.z), ZKUVector3(to.x, to.y, to.z), colour, true);
    }
}
