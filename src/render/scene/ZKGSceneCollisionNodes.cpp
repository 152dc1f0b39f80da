/*
 * Walks a scene's node tree and sorts its nodes into lists of collision nodes, such as triggers,
 * queries and slides. Every node is offered to all six lists, and each list applies its own rule
 * and attribute name to decide whether to make a collision node from it. Accepted nodes are owned
 * by their list and can be looked up by name, along with the number read from the attribute where
 * the rule keeps one.
 */
#include "render/scene/ZKGSceneCollisionNodes.h"

#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKGCollisionNode.h"

namespace
{
// Leaves out untouched when the name is unknown, so a caller's default survives.
template <typename Value>
bool lookUp(std::map<std::string, Value> const& values, ZKStringToken const& name, Value& out)
{
    auto const found = values.find(name.getStr().c_str());
    if (found == values.end())
        return false;
    out = found->second;
    return true;
}
} // namespace

// The list owns its nodes and releases them through deleteThis, so pointers from getNode are valid
// only while the list lives.
ZKGSceneCollisionNodes::NodeList::~NodeList()
{
    for (ZKGCollisionNode* node : mNodes)
        node->deleteThis();
}

void ZKGSceneCollisionNodes::NodeList::offer(hkxNode* node)
{
    std::string const name = node->m_name != nullptr ? node->m_name : "";
    ZKGCollisionNode* const made = create(node, name);
    if (made == nullptr)
        return;
    // The size before the push is the new node's position. When a name repeats, the index moves to
    // the later node, but the earlier one stays in mNodes and is still released.
    mIndex[name] = mNodes.size();
    mNodes.push_back(made);
}

ZKGCollisionNode* ZKGSceneCollisionNodes::NodeList::create(hkxNode* node, std::string const& name)
{
    // Only the two value rules fill a map, so getAttributeInt finds nothing in a FloatValue list.
    // The value is stored only when a node was made, and a repeated name overwrites it, which
    // keeps it matched to the node getNode returns.
    switch (mRule)
    {
    case Rule::NonZeroInt:
        return ZKGCollisionNode::create(node, mAttributeName);
    case Rule::IntValue:
    {
        int value = 0;
        ZKGCollisionNode* const made = ZKGCollisionNode::createAttributeNodeInt(node, mAttributeName, value);
        if (made != nullptr)
            mIntValues[name] = value;
        return made;
    }
    case Rule::FloatValue:
    {
        float value = 0.0f;
        ZKGCollisionNode* const made = ZKGCollisionNode::createAttributeNode(node, mAttributeName, value);
        if (made != nullptr)
            mFloatValues[name] = value;
        return made;
    }
    case Rule::TrueBool:
        return ZKGCollisionNode::createBoolNode(node, mAttributeName);
    }
    // Reached when mRule matches no case; offer then adds nothing.
    return nullptr;
}

ZKGCollisionNode* ZKGSceneCollisionNodes::NodeList::getNode(ZKStringToken const& name) const
{
    auto const found = mIndex.find(name.getStr().c_str());
    return found != mIndex.end() ? mNodes[found->second] : nullptr;
}

bool ZKGSceneCollisionNodes::NodeList::getAttributeFloat(ZKStringToken const& name, float& out) const
{
    return lookUp(mFloatValues, name, out);
}

bool ZKGSceneCollisionNodes::NodeList::getAttributeInt(ZKStringToken const& name, int& out) const
{
    return lookUp(mIntValues, name, out);
}

ZKGSceneCollisionNodes::ZKGSceneCollisionNodes(hkxScene const* scene)
{
    if (scene != nullptr)
        addCollisionNodes(scene->m_rootNode);
}

void ZKGSceneCollisionNodes::addCollisionNodes(hkxNode* node)
{
    if (node == nullptr)
        return;
    // The lists do not exclude each other: a node that satisfies two rules gets a collision node
    // in both.
    for (NodeList* list :
         {&mTriggers, &mQueries, &mSurfaceTypes, &mSurfaceSounds, &mClimbingRadius, &mSlides})
        list->offer(node);
    // Parents are offered before their children, so for equal names the deeper node wins the
    // lookup. The hierarchy must have no loops, or the recursion would not end.
    for (hkInt32 i = 0; i < node->m_numChildren; ++i)
        addCollisionNodes(node->m_children[i]);
}
