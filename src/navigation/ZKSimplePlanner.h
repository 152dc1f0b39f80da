#pragma once
#include <memory>
#include <vector>

// Shortest paths between all pairs of a small graph's nodes (Floyd-Warshall), worked out once after
// the direct transitions are set. A cost of kMaxPath or more means no way through.
class ZKSimplePlanner
{
public:
    static constexpr int kMaxPath = 1000;
    // The tables grow with the square of the node count; larger graphs are refused.
    static constexpr int kMaxNodes = 1024;

    ZKSimplePlanner() = default;
    virtual ~ZKSimplePlanner();
    ZKSimplePlanner(ZKSimplePlanner const&) = delete;
    ZKSimplePlanner& operator=(ZKSimplePlanner const&) = delete;

    virtual void reset();

    // Every transition kMaxPath; false (the planner empty) when n is out of range or the tables
    // cannot be had.
    bool preBuildTransitionMatrix(int n);
    // Ignored outside the table.
    void setTransitionMatrix(int row, int column, int cost);
    // Works out the shortest paths and frees the transitions.
    void postBuildTransitionMatrix();
    // The nodes from from to to, both included; empty when unreachable or out of range.
    void shortestPath(int from, int to, std::vector<int>& out) const;

    int getNodeCount() const { return mCount; }
    // kMaxPath when unreachable or out of range.
    int getDistance(int from, int to) const;

private:
    bool inRange(int node) const { return node >= 0 && node < mCount; }
    int at(int row, int column) const { return row * mCount + column; }

    int mCount = 0;
    std::unique_ptr<int[]> mTransition;
    std::unique_ptr<int[]> mPredecessor;
    std::unique_ptr<int[]> mDistance;
};
