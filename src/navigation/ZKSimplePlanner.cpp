/*
 * Builds square tables for a graph, fills in direct costs, then turns them into shortest distances
 * and predecessors that path queries read. The order is preBuildTransitionMatrix,
 * setTransitionMatrix, postBuildTransitionMatrix, then the queries. The tables are flat arrays
 * indexed row by row.
 */
#include "navigation/ZKSimplePlanner.h"

#include "core/memory/ZKMemoryOperators.h"

#include <algorithm>

ZKSimplePlanner::~ZKSimplePlanner() = default;

void ZKSimplePlanner::reset()
{
    mCount = 0;
    mTransition.reset();
    mPredecessor.reset();
    mDistance.reset();
}

bool ZKSimplePlanner::preBuildTransitionMatrix(int n)
{
    reset();
    if (n <= 0 || n > kMaxNodes)
    {
        return false;
    }
    std::size_t const cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    mTransition.reset(new (kAllocBucketGeneral) int[cells]);
    mPredecessor.reset(new (kAllocBucketGeneral) int[cells]);
    mDistance.reset(new (kAllocBucketGeneral) int[cells]);
    if (!mTransition || !mPredecessor || !mDistance)
    {
        reset();
        return false;
    }
    mCount = n;
    std::fill_n(mTransition.get(), cells, kMaxPath);
    std::fill_n(mPredecessor.get(), cells, 0);
    std::fill_n(mDistance.get(), cells, 0);
    return true;
}

void ZKSimplePlanner::setTransitionMatrix(int row, int column, int cost)
{
    if (mTransition && inRange(row) && inRange(column))
    {
        mTransition[at(row, column)] = cost;
    }
}

void ZKSimplePlanner::postBuildTransitionMatrix()
{
    if (!mTransition)
    {
        return;
    }
    for (int i = 0; i < mCount; ++i)
    {
        for (int j = 0; j < mCount; ++j)
        {
            // Each direct step to j comes from i. The distance of a node to itself keeps the 0
            // from the pre-build.
            mPredecessor[at(i, j)] = i;
            if (j != i)
            {
                mDistance[at(i, j)] = mTransition[at(i, j)];
            }
        }
    }
    int* const distance = mDistance.get();
    int* const predecessor = mPredecessor.get();
    // The middle node k must be the outer loop, so that paths through earlier nodes are final
    // before they are joined.
    for (int k = 0; k < mCount; ++k)
    {
        int const* const fromK = distance + at(k, 0);
        int const* const beforeFromK = predecessor + at(k, 0);
        for (int i = 0; i < mCount; ++i)
        {
            int* const fromI = distance + at(i, 0);
            int* const beforeFromI = predecessor + at(i, 0);
            int const toK = fromI[k];
            if (toK >= kMaxPath)
            {
                continue;
            }
            for (int j = 0; j < mCount; ++j)
            {
                // With 0 to 1 costing 2 and 1 to 2 costing 3, k = 1 lowers 0 to 2 from 1000 to 5
                // and makes 1 the node before 2. Legs of 600 and 500 give 1100, which does not
                // beat 1000, so that pair stays unreachable.
                if (fromK[j] < kMaxPath && toK + fromK[j] < fromI[j])
                {
                    fromI[j] = toK + fromK[j];
                    beforeFromI[j] = beforeFromK[j];
                }
            }
        }
    }
    // Later calls to setTransitionMatrix or to this method then do nothing until the next
    // pre-build.
    mTransition.reset();
}

int ZKSimplePlanner::getDistance(int from, int to) const
{
    return mDistance && inRange(from) && inRange(to) ? mDistance[at(from, to)] : kMaxPath;
}

void ZKSimplePlanner::shortestPath(int from, int to, std::vector<int>& out) const
{
    out.clear();
    if (getDistance(from, to) >= kMaxPath)
    {
        return;
    }
    // Back from the end through the predecessors; a path visits each node at most once.
    for (int node = to; out.size() <= static_cast<std::size_t>(mCount); node = mPredecessor[at(from, node)])
    {
        out.push_back(node);
        if (node == from)
        {
            std::reverse(out.begin(), out.end());
            return;
        }
    }
    // Reached when the walk never met the start; the partial path is dropped.
    out.clear();
}
