#pragma once
#include "core/math/ZKURefCounted.h"

class ZKULineSegment;

// The boundary edges of an entity's scene, with the length of the navigation feelers each edge
// grows; held only while the entity's navigation shapes are built.
class IZKTopologyComponent : public ZKURefCounted
{
public:
    virtual ~IZKTopologyComponent() = default;
    virtual unsigned long numBoundaryEdges() const = 0;
    // Null when index is out of range.
    virtual ZKULineSegment const* getBoundaryEdge(unsigned long index) const = 0;
    // The edge's feeler distance, or fallback when the edge has none.
    virtual float getFeelerDistance(unsigned long index, float fallback) const = 0;
};
