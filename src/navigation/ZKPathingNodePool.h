#pragma once
#include "navigation/ZKNavTypes.h"

struct ZKPathingNode;

// The search's nodes, made once: a search takes them in order and the owner rewinds the pool after
// each request, so searching allocates nothing.
class ZKPathingNodePool
{
public:
    static constexpr int kPlannerNodeCount = 1500;

    explicit ZKPathingNodePool(int count);
    ~ZKPathingNodePool();
    ZKPathingNodePool(ZKPathingNodePool const&) = delete;
    ZKPathingNodePool& operator=(ZKPathingNodePool const&) = delete;

    // The next fresh node; null once the pool is used up.
    ZKPathingNode* getNode();
    void resetPosition() { mPosition = 0; }
    void deletePool();
    int getPosition() const { return mPosition; }

private:
    ZKNavList<ZKPathingNode*> mNodes;
    int mPosition = 0;
};
