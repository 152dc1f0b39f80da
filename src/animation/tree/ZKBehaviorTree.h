#pragma once
#include "animation/tree/ZKBehaviorNode.h"

// The behaviour mirror tree: its root and the nodes that carry states, listed before their
// children (pre-order) and after them (post-order). Owns the root.
class ZKBehaviorTree
{
public:
    ZKBehaviorTree() = default;
    ~ZKBehaviorTree() { delete mpRoot; }
    ZKBehaviorTree(ZKBehaviorTree const&) = delete;
    ZKBehaviorTree& operator=(ZKBehaviorTree const&) = delete;

    ZKBehaviorNode* getRoot() const { return mpRoot; }
    // Takes the new root; the old one is destroyed.
    void setRoot(ZKBehaviorNode* root);
    void buildPreorderVector();
    void buildPostorderVector();
    ZKBehaviorNode::NodeList const& getPreorder() const { return mPreorder; }
    ZKBehaviorNode::NodeList const& getPostorder() const { return mPostorder; }

private:
    ZKBehaviorNode* mpRoot = nullptr;
    ZKBehaviorNode::NodeList mPreorder;
    ZKBehaviorNode::NodeList mPostorder;
};
