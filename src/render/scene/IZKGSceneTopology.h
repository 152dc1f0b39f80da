#pragma once

class ZKGSceneEdgeChainList;

// The edge chains of a scene, for the game's topology component.
class IZKGSceneTopology
{
public:
    virtual ~IZKGSceneTopology() = default;

    virtual ZKGSceneEdgeChainList const& getEdgeChainList() const = 0;
};
