#pragma once
#include "core/math/ZKULineSegment.h"
#include "render/IZKTopologyComponent.h"

#include <vector>

class ZKGScene;
class ZKGSceneEdgeChainList;

// The boundary edges of a scene's edge chains (a polyline chain gives an edge between each pair
// of neighbours, a pair chain one edge per two points) in the scene's own space, with their
// feeler distances. While every chain with a distance has the same one it is kept once;
// otherwise per edge, edges without a distance reading "none" (-1).
class QXTopologyComponent : public IZKTopologyComponent
{
public:
    static bool hasTopologyData(ZKGScene const* scene);

    // The scene must have topology data.
    explicit QXTopologyComponent(ZKGScene const& scene);
    explicit QXTopologyComponent(ZKGSceneEdgeChainList const& chains);

    unsigned long numBoundaryEdges() const override { return mEdges.size(); }
    ZKULineSegment const* getBoundaryEdge(unsigned long index) const override;
    float getFeelerDistance(unsigned long index, float fallback) const override;

    // Per-edge distances; empty while one distance (or none) covers every edge.
    std::vector<float> const& getEdgeDistances() const { return mEdgeDistances; }

private:
    void addChain(ZKGSceneEdgeChainList const& chains, unsigned long index);
    void addEdges(int type, std::vector<ZKUVector3> const& points);
    void addDistance(float distance, std::size_t edgesBefore);

    std::vector<ZKULineSegment> mEdges;
    float mDefaultDistance = -1.0f;
    // How many of the first edges the default distance covers.
    std::size_t mDefaultCovers = 0;
    std::vector<float> mEdgeDistances;
};
