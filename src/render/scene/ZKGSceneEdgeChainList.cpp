/*
 * Gathers a scene's edge-chain nodes once, at construction, and answers later queries from two
 * parallel vectors, so an index found by name selects the same entry in both. Only names and node
 * pointers are kept. Points and feeler distances are read from the node's attributes at each call,
 * so the scene must outlive the list. Queries by name resolve to an index and pass it to the
 * overload by index, which does the range check and the reading.
 */
#include "render/scene/ZKGSceneEdgeChainList.h"

#include "physkit/hkClass.h"
#include "physkit/hkxAnimatedFloat.h"
#include "physkit/hkxAnimatedVector.h"
#include "physkit/hkxAttributeGroup.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"

#include <cstring>

namespace
{
char const* const kChainGroup = "EdgeVectorInfo";
char const* const kChainGroup2 = "EdgeVectorInfo2";

// Collecting and the static search share this test, so a scene for which hasEdgeChainNodes is true
// also gives a list with at least one entry.
bool isChainNode(hkxNode const& node)
{
    return node.findAttributeGroupByName(kChainGroup) != nullptr ||
           node.findAttributeGroupByName(kChainGroup2) != nullptr;
}

// The object of the group's first attribute when it is of that class; a value of another class
// would be read as something it is not, so it counts as absent.
void const* firstValue(hkxAttributeGroup const* group, char const* className)
{
    // Callers pass the result of a group lookup straight in, so a missing group ends here as null.
    if (group == nullptr || group->m_numAttributes < 1)
        return nullptr;
    hkVariant const& value = group->m_attributes[0].m_value;
    if (value.m_class == nullptr || value.m_class->getName() == nullptr ||
        std::strcmp(value.m_class->getName(), className) != 0)
        return nullptr;
    return value.m_object;
}
} // namespace

ZKGSceneEdgeChainList::ZKGSceneEdgeChainList(hkxScene const& scene)
{
    collect(scene.m_rootNode);
}

void ZKGSceneEdgeChainList::collect(hkxNode* node)
{
    if (node == nullptr)
        return;
    if (isChainNode(*node))
    {
        // A node without a name still enters both vectors; leaving it out of one would shift the
        // later names against their nodes.
        mNames.emplace_back(node->m_name != nullptr ? node->m_name : "");
        mNodes.push_back(node);
    }
    // The children of a chain node are searched too, and a node comes before its children, which
    // fixes the order of the indices.
    for (hkInt32 i = 0; i < node->m_numChildren; ++i)
        collect(node->m_children[i]);
}

long ZKGSceneEdgeChainList::getEdgeChainIndex(ZKStringToken const& name) const
{
    for (std::size_t i = 0; i < mNames.size(); ++i)
    {
        if (mNames[i] == name.getStr().c_str())
            return static_cast<long>(i);
    }
    return -1;
}

bool ZKGSceneEdgeChainList::getEdgeChain(ZKStringToken const& name, std::vector<ZKUVector3>& points) const
{
    long const index = getEdgeChainIndex(name);
    // The sign is tested before the cast, because -1 as an unsigned long would become a huge
    // index.
    return index >= 0 && getEdgeChain(static_cast<unsigned long>(index), points);
}

bool ZKGSceneEdgeChainList::getEdgeChain(unsigned long index, std::vector<ZKUVector3>& points) const
{
    if (index >= mNodes.size())
        return false;
    // With both groups on a node the first one wins, as in getType, so the reported type matches
    // the group the points come from. The second is tried only when the first is missing, not when
    // its value is unusable.
    hkxAttributeGroup const* group = mNodes[index]->findAttributeGroupByName(kChainGroup);
    if (group == nullptr)
        group = mNodes[index]->findAttributeGroupByName(kChainGroup2);
    auto const* chain = static_cast<hkxAnimatedVector const*>(firstValue(group, "hkxAnimatedVector"));
    if (chain == nullptr || chain->m_numVectors < 1)
        return false;
    // Points are appended, so the room needed is old plus new: 4 points held and a chain of 3
    // reserve 7.
    points.reserve(points.size() + static_cast<std::size_t>(chain->m_numVectors));
    for (hkInt32 i = 0; i < chain->m_numVectors; ++i)
        points.emplace_back(chain->m_vectors[i].x, chain->m_vectors[i].y, chain->m_vectors[i].z);
    return true;
}

bool ZKGSceneEdgeChainList::getFeelerDistance(ZKStringToken const& name, float& out) const
{
    long const index = getEdgeChainIndex(name);
    return index >= 0 && getFeelerDistance(static_cast<unsigned long>(index), out);
}

bool ZKGSceneEdgeChainList::getFeelerDistance(unsigned long index, float& out) const
{
    if (index >= mNodes.size())
        return false;
    // Without the group the lookup gives null, which firstValue passes on as null.
    auto const* distance = static_cast<hkxAnimatedFloat const*>(
        firstValue(mNodes[index]->findAttributeGroupByName("FeelerDistance"), "hkxAnimatedFloat"));
    if (distance == nullptr || distance->m_numFloats < 1)
        return false;
    out = distance->m_floats[0];
    return true;
}

int ZKGSceneEdgeChainList::getType(unsigned long index) const
{
    if (index >= mNodes.size())
        return 0;
    if (mNodes[index]->findAttributeGroupByName(kChainGroup) != nullptr)
        return 1;
    return mNodes[index]->findAttributeGroupByName(kChainGroup2) != nullptr ? 2 : 0;
}

bool ZKGSceneEdgeChainList::hasEdgeChainNodes(hkxScene const& scene)
{
    return hasEdgeChainNodes(scene.m_rootNode);
}

bool ZKGSceneEdgeChainList::hasEdgeChainNodes(hkxNode const* node)
{
    if (node == nullptr)
        return false;
    // One match settles the answer, so the rest of the tree is not walked.
    if (isChainNode(*node))
        return true;
    for (hkInt32 i = 0; i < node->m_numChildren; ++i)
    {
        if (hasEdgeChainNodes(node->m_children[i]))
            return true;
    }
    return false;
}
