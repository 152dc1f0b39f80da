#pragma once
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"

#include <vector>

struct hkxNode;
struct hkxScene;

// The edge chains of a scene: nodes marked with an "EdgeVectorInfo" (type 1) or "EdgeVectorInfo2"
// (type 2) group whose first attribute lists the chain's points, with an optional
// "FeelerDistance". Lookups by a name or index not in the list give -1, 0 or false and leave
// their outputs untouched.
class ZKGSceneEdgeChainList
{
public:
    explicit ZKGSceneEdgeChainList(hkxScene const& scene);
    virtual ~ZKGSceneEdgeChainList() = default;

    virtual unsigned long numEdgeChains() const { return mNodes.size(); }
    // The first index of that name, or -1.
    virtual long getEdgeChainIndex(ZKStringToken const& name) const;
    // Appends the chain's points as stored in the file after those already in points; true when
    // the chain has a point.
    virtual bool getEdgeChain(ZKStringToken const& name, std::vector<ZKUVector3>& points) const;
    virtual bool getEdgeChain(unsigned long index, std::vector<ZKUVector3>& points) const;
    // The first float of the chain's "FeelerDistance"; false without one.
    virtual bool getFeelerDistance(ZKStringToken const& name, float& out) const;
    virtual bool getFeelerDistance(unsigned long index, float& out) const;

    // 1 for "EdgeVectorInfo", else 2 for "EdgeVectorInfo2", else 0.
    int getType(unsigned long index) const;

    // Whether any node of the tree carries either edge-vector group.
    static bool hasEdgeChainNodes(hkxScene const& scene);
    static bool hasEdgeChainNodes(hkxNode const* node);

private:
    void collect(hkxNode* node);

    std::vector<ZKStringToken> mNames;
    std::vector<hkxNode*> mNodes;
};
