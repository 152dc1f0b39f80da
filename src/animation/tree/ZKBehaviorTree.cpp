/*
 * Owns the root and lists its state-carrying nodes on request. setRoot leaves both lists as they
 * were, so rebuild them after changing the root.
 */
#include "animation/tree/ZKBehaviorTree.h"

void ZKBehaviorTree::setRoot(ZKBehaviorNode* root)
{
    if (root != mpRoot)
    {
        delete mpRoot;
        mpRoot = root;
    }
}

void ZKBehaviorTree::buildPreorderVector()
{
    mPreorder.clear();
    if (mpRoot != nullptr)
    {
        mpRoot->collectChildrenInPreorder(mPreorder);
    }
}

void ZKBehaviorTree::buildPostorderVector()
{
    mPostorder.clear();
    if (mpRoot != nullptr)
    {
        mpRoot->collectChildrenInPostorder(mPostorder);
    }
}
