#pragma once
#include "property/keys/eZKCollisionLayer.h"

class IZKViewRenderer;
class ZKRProcessMap;
class ZKUTransform;
class ZKUVector3;
class hkpRigidBody;

// A setting's body of water: the volumes the entities' fluid bodies make, which float what falls
// in, and the surfaces the frame drawing collects, with whether the parts of entities under them
// are drawn with the occlusion material.
class IZKWater
{
public:
    virtual ~IZKWater() = default;
    // A volume over the body's box, its corners moved by the transform; entity is the GUID of the
    // entity it belongs to.
    virtual void registerWaterShape(hkpRigidBody const& body, eZKCollisionLayer layer,
                                    ZKUTransform const& transform, unsigned int entity) = 0;
    // Whether the point lies in the water; a water that cannot tell answers no.
    virtual bool isPointInWater(ZKUVector3 const& point) const = 0;
    // Hands the water surfaces to the map's enabled slots; frameId is the renderer's.
    virtual void collectGeometry(int frameId, ZKRProcessMap& map, IZKViewRenderer& view) = 0;
    virtual bool waterOcclusionEnabled() const = 0;
    // Forgets the entity of that GUID in the water simulation.
    virtual void removeWaterEntity(unsigned int guid) = 0;
};
