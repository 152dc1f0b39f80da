/*
 * Walks the node tree once, carrying each parent's world transform down, and stores the world
 * transform of each helper it meets. Names map to positions in the transform vector, so a lookup
 * by name becomes one by index. Names and transforms are copied, so the list does not need the
 * scene after construction.
 */
#include "render/scene/ZKGSceneHelperList.h"

#include "core/string/ZKStringToken.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKHavokHKXNodeUtil.h"

namespace
{
bool isHelper(hkxNode const& node)
{
    return node.m_object.m_object == nullptr && node.m_object.m_class == nullptr && node.m_name != nullptr &&
           node.m_name[0] != '\0' && node.m_numKeyFrames > 0;
}
} // namespace

ZKGSceneHelperList::ZKGSceneHelperList(hkxScene const& scene)
{
    // This counts all nodes, not just helpers, so it is an upper bound and the vector does not
    // reallocate while collecting.
    mTransforms.reserve(countDescendents(scene.m_rootNode));
    collect(scene.m_rootNode, ZKUTransform::identity());
}

void ZKGSceneHelperList::collect(hkxNode const* node, ZKUTransform const& parentWorld)
{
    if (node == nullptr)
        return;
    ZKUTransform world;
    ZKHavokHKXNodeUtil::getLocalNodeTransform(*node, world);
    // A parent's transform applies after its child's.
    world.mult(parentWorld, world);
    if (isHelper(*node))
    {
        // The size before the push is the slot about to be filled. A repeated name moves to the
        // later slot, while the earlier transform stays reachable by index: helpers of one name in
        // slots 0 and 3 are found as 3.
        mIndex[node->m_name] = mTransforms.size();
        mTransforms.push_back(world);
    }
    // Nodes that are no helpers pass their transform down as well, since helpers below them depend
    // on it.
    for (hkInt32 i = 0; i < node->m_numChildren; ++i)
        collect(node->m_children[i], world);
}

long ZKGSceneHelperList::getHelperIndex(ZKStringToken const& name) const
{
    auto const found = mIndex.find(name.getStr().c_str());
    return found != mIndex.end() ? static_cast<long>(found->second) : -1;
}

bool ZKGSceneHelperList::getHelperLocation(ZKStringToken const& name, ZKUTransform& out) const
{
    long const index = getHelperIndex(name);
    return index >= 0 && getHelperLocation(static_cast<unsigned long>(index), out);
}

bool ZKGSceneHelperList::getHelperLocation(unsigned long index, ZKUTransform& out) const
{
    if (index >= mTransforms.size())
        return false;
    out = mTransforms[index];
    return true;
}

unsigned long ZKGSceneHelperList::countDescendents(hkxNode const* node)
{
    if (node == nullptr)
        return 0;
    unsigned long count = 1;
    for (hkInt32 i = 0; i < node->m_numChildren; ++i)
        count += countDescendents(node->m_children[i]);
    return count;
}
