/*
 * Allocates its nodes up front and lends them out by moving a position along the list. The pool
 * keeps ownership, so borrowers must not delete a node or use it after a rewind, when getNode
 * hands it out again.
 */
#include "navigation/ZKPathingNodePool.h"

#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKPathingNode.h"

ZKPathingNodePool::ZKPathingNodePool(int count)
{
    mNodes.reserve(count);
    for (int i = 0; i < count; ++i)
    {
        // A failed allocation just leaves the pool smaller.
        if (ZKPathingNode* const node = new (kAllocBucketGeneral) ZKPathingNode())
        {
            mNodes.push_back(node);
        }
    }
}

ZKPathingNodePool::~ZKPathingNodePool()
{
    deletePool();
}

ZKPathingNode* ZKPathingNodePool::getNode()
{
    if (mPosition >= static_cast<int>(mNodes.size()))
    {
        return nullptr;
    }
    ZKPathingNode* const node = mNodes[mPosition++];
    *node = ZKPathingNode();
    return node;
}

void ZKPathingNodePool::deletePool()
{
    for (ZKPathingNode* node : mNodes)
    {
        delete node;
    }
    mNodes.clear();
    mPosition = 0;
}
