/*
 * Builds and walks a tree of named nodes in which each parent deletes its children. The full name
 * is fixed at construction from the ancestors, and the collect methods gather only nodes that
 * carry a state, though they still descend through those without one.
 */
#include "animation/tree/ZKBehaviorNode.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"

ZKBehaviorNode::ZKBehaviorNode(ZKBehaviorNode* parent, ZKStringToken name) : mName(name), mpParent(parent)
{
    ZKString full(name.getStr().c_str());
    for (ZKBehaviorNode const* ancestor = parent; ancestor != nullptr; ancestor = ancestor->mpParent)
    {
        // Unnamed ancestors add no separator: "A", an unnamed node and "B" give "A_B".
        if (ancestor->mName.empty())
        {
            continue;
        }
        ZKString joined(ancestor->mName.getStr().c_str());
        if (!full.empty())
        {
            joined.append("_");
            joined.append(full);
        }
        full = joined;
    }
    // Cuts the end, leaving at most 2047 characters, so the root's part is what survives.
    if (full.length() > kFullNameCapacity - 1)
    {
        full.truncate(kFullNameCapacity - 1);
    }
    mFullName = ZKStringToken(full);
}

// The state is not deleted, so its owner lies elsewhere. Deleting a child directly would leave its
// pointer in the parent's list to be deleted again.
ZKBehaviorNode::~ZKBehaviorNode()
{
    for (ZKBehaviorNode* const child : mChildren)
    {
        delete child;
    }
}

ZKBehaviorNode* ZKBehaviorNode::createChild(ZKStringToken const& name)
{
    for (ZKBehaviorNode* const child : mChildren)
    {
        if (child->mName == name)
        {
            return child;
        }
    }
    ZKBehaviorNode* const child = new (kAllocBucketNodes) ZKBehaviorNode(this, name);
    mChildren.push_back(child);
    return child;
}

ZKBehaviorNode* ZKBehaviorNode::findChild(char const* text) const
{
    for (ZKBehaviorNode* const child : mChildren)
    {
        if (child->mName.getStr() == text)
        {
            return child;
        }
    }
    return nullptr;
}

unsigned int ZKBehaviorNode::getDepth() const
{
    unsigned int depth = 1;
    for (ZKBehaviorNode const* node = mpParent; node != nullptr; node = node->mpParent)
    {
        ++depth;
    }
    return depth;
}

// Appends to out without clearing it, as the recursion relies on.
void ZKBehaviorNode::collectChildrenInPreorder(NodeList& out)
{
    if (mpState != nullptr)
    {
        out.push_back(this);
    }
    for (ZKBehaviorNode* const child : mChildren)
    {
        child->collectChildrenInPreorder(out);
    }
}

void ZKBehaviorNode::collectChildrenInPostorder(NodeList& out)
{
    for (ZKBehaviorNode* const child : mChildren)
    {
        child->collectChildrenInPostorder(out);
    }
    if (mpState != nullptr)
    {
        out.push_back(this);
    }
}
