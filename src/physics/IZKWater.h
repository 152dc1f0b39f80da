#pragma once

class IZKViewRenderer;
class ZKRProcessMap;
class ZKUVector3;

// A setting's body of water as the frame drawing sees it: its surfaces' geometry, and whether the
// parts of entities under it are drawn with the occlusion material.
class IZKWater
{
public:
    virtual ~IZKWater() = default;
    // Hands the water surfaces to the map's enabled slots; frameId is the renderer's.
    virtual void collectGeometry(int frameId, ZKRProcessMap& map, IZKViewRenderer& view) = 0;
    virtual bool waterOcclusionEnabled() const = 0;
    // Forgets the entity of that GUID in the water simulation.
    virtual void removeWaterEntity(unsigned int guid) = 0;
    // Whether the point lies in the water; a water that cannot tell answers no.
    virtual bool isPointInWater(ZKUVector3 const& point) const
    {
        (void)point;
        return false;
    }
};
