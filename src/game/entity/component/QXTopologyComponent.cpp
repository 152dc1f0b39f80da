/*
 * Flattens a scene's edge chains into one list of segments and answers edge and feeler distance
 * queries by position in it. Construction does all the work: each chain's points become edges
 * first, then its distance is recorded against the edges just added. Chain order therefore fixes
 * the edge indices.
 */
#include "game/entity/component/QXTopologyComponent.h"

#include "render/scene/IZKGSceneTopology.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneEdgeChainList.h"

bool QXTopologyComponent::hasTopologyData(ZKGScene const* scene)
{
    return scene != nullptr && scene->getTopology() != nullptr;
}

// Dereferences the topology at once, so hasTopologyData must have returned true for this scene.
QXTopologyComponent::QXTopologyComponent(ZKGScene const& scene)
    : QXTopologyComponent(scene.getTopology()->getEdgeChainList())
{
}

QXTopologyComponent::QXTopologyComponent(ZKGSceneEdgeChainList const& chains)
{
    for (unsigned long i = 0; i < chains.numEdgeChains(); ++i)
    {
        addChain(chains, i);
    }
}

ZKULineSegment const* QXTopologyComponent::getBoundaryEdge(unsigned long index) const
{
    return index < mEdges.size() ? &mEdges[index] : nullptr;
}

float QXTopologyComponent::getFeelerDistance(unsigned long index, float fallback) const
{
    if (mEdgeDistances.empty())
    {
        return mDefaultDistance >= 0.0f ? mDefaultDistance : fallback;
    }
    // The list ends at the last edge given a distance, so a later index gets the fallback, just as
    // a stored -1 does.
    return index < mEdgeDistances.size() && mEdgeDistances[index] >= 0.0f ? mEdgeDistances[index] : fallback;
}

void QXTopologyComponent::addChain(ZKGSceneEdgeChainList const& chains, unsigned long index)
{
    std::vector<ZKUVector3> points;
    if (!chains.getEdgeChain(index, points) || points.size() < 2)
    {
        return;
    }
    float distance = 1.0f;
    bool const hasDistance = chains.getFeelerDistance(index, distance);
    std::size_t const edgesBefore = mEdges.size();
    addEdges(chains.getType(index), points);
    // A chain of a type other than 1 or 2 adds no edges, and its distance must then not be
    // recorded.
    if (hasDistance && mEdges.size() > edgesBefore)
    {
        addDistance(distance, edgesBefore);
    }
}

void QXTopologyComponent::addEdges(int type, std::vector<ZKUVector3> const& points)
{
    // Each segment is a start point and the offset to its end. Four points give three edges in
    // type 1; five points give two in type 2, the last point being left over.
    if (type == 1)
    {
        for (std::size_t j = 0; j + 1 < points.size(); ++j)
        {
            mEdges.emplace_back(points[j], points[j + 1] - points[j]);
        }
    }
    else if (type == 2)
    {
        for (std::size_t j = 0; 2 * j + 1 < points.size(); ++j)
        {
            mEdges.emplace_back(points[2 * j], points[2 * j + 1] - points[2 * j]);
        }
    }
}

void QXTopologyComponent::addDistance(float distance, std::size_t edgesBefore)
{
    if (edgesBefore == 0)
    {
        mDefaultDistance = distance;
        mDefaultCovers = mEdges.size();
        return;
    }
    if (mEdgeDistances.empty() && mDefaultCovers == edgesBefore && mDefaultDistance == distance)
    {
        mDefaultCovers = mEdges.size();
        return;
    }
    // Switches to per-edge storage. With five edges covered at 0.5, two without a distance and one
    // new edge at 2.0, the list becomes five times 0.5, two times -1, then 2.0.
    if (mEdgeDistances.empty())
    {
        mEdgeDistances.assign(mDefaultCovers, mDefaultDistance);
        mDefaultCovers = 0;
    }
    mEdgeDistances.resize(edgesBefore, -1.0f);
    mEdgeDistances.resize(mEdges.size(), distance);
}
