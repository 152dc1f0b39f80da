/*
 * Builds small heap objects that pair a scene node with an int. Each create function reads one
 * attribute through ZKHavokHKXNodeUtil and allocates through make only when its test on the value
 * passes.
 */
#include "render/scene/ZKGCollisionNode.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/scene/ZKHavokHKXNodeUtil.h"

ZKGCollisionNode* ZKGCollisionNode::create(hkxNode* node, char const* name)
{
    int value = 0;
    if (!ZKHavokHKXNodeUtil::getAttributeValue(node, name, value) || value == 0)
        return nullptr;
    return make(node, value);
}

ZKGCollisionNode* ZKGCollisionNode::createAttributeNode(hkxNode* node, char const* name, float& out)
{
    float value = 0.0f;
    if (!ZKHavokHKXNodeUtil::getAttributeValue(node, name, value))
        return nullptr;
    // Written only once the attribute is found, so a default the caller put in out survives a
    // missing one.
    out = value;
    return make(node, 0);
}

ZKGCollisionNode* ZKGCollisionNode::createAttributeNodeInt(hkxNode* node, char const* name, int& out)
{
    int value = 0;
    if (!ZKHavokHKXNodeUtil::getAttributeValue(node, name, value))
        return nullptr;
    out = value;
    return make(node, 0);
}

ZKGCollisionNode* ZKGCollisionNode::createBoolNode(hkxNode* node, char const* name)
{
    bool value = false;
    if (!ZKHavokHKXNodeUtil::getAttributeValue(node, name, value) || !value)
        return nullptr;
    return make(node, 1);
}

void ZKGCollisionNode::deleteThis()
{
    // The destructor is private and the memory came from a bucket, so destruction and release are
    // two steps here; the pointer is dead afterwards.
    this->~ZKGCollisionNode();
    zkDeallocateMemory(this);
}

ZKGCollisionNode* ZKGCollisionNode::make(hkxNode* node, int value)
{
    return new (kAllocBucket) ZKGCollisionNode(node, value);
}
