#pragma once
#include "core/memory/eAllocBucket.h"

struct hkxNode;

// A scene node paired with the value of one of its attributes, for a scene's trigger, query and
// surface lists. Made by the create functions, which give null when the node lacks what they ask
// for; freed with deleteThis.
class ZKGCollisionNode
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(15);

    // When the node's int attribute is present and not 0: {node, value}.
    static ZKGCollisionNode* create(hkxNode* node, char const* name);
    // When the node's float attribute is present: {node, 0}, with the value written to out.
    static ZKGCollisionNode* createAttributeNode(hkxNode* node, char const* name, float& out);
    // When the node's int attribute is present: {node, 0}, with the value written to out.
    static ZKGCollisionNode* createAttributeNodeInt(hkxNode* node, char const* name, int& out);
    // When the node's bool attribute is present and true: {node, 1}.
    static ZKGCollisionNode* createBoolNode(hkxNode* node, char const* name);

    void deleteThis();

    hkxNode* getNode() const { return mpNode; }
    int getValue() const { return mValue; }

private:
    ZKGCollisionNode(hkxNode* node, int value) : mpNode(node), mValue(value) {}
    ~ZKGCollisionNode() = default;
    static ZKGCollisionNode* make(hkxNode* node, int value);

    hkxNode* mpNode;
    int mValue;
};
