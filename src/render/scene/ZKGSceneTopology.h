#pragma once
#include "render/scene/IZKGSceneTopology.h"
#include "render/scene/ZKGSceneEdgeChainList.h"

struct hkxScene;

// A scene's topology: the edge chains of its file's scene.
class ZKGSceneTopology : public IZKGSceneTopology
{
public:
    explicit ZKGSceneTopology(hkxScene const& scene) : mEdgeChains(scene) {}

    ZKGSceneEdgeChainList const& getEdgeChainList() const override { return mEdgeChains; }

    // Whether the scene has any edge-chain node, and so a topology.
    static bool hasTopologyNodes(hkxScene const& scene)
    {
        return ZKGSceneEdgeChainList::hasEdgeChainNodes(scene);
    }

private:
    ZKGSceneEdgeChainList mEdgeChains;
};
