#pragma once

class IZKRShapeDraw;
class ZKRAABox;
class ZKRFrustum;
class ZKRSphere;
class ZKUTransform;
class ZKUVector3;

// The bounding volumes of one mesh in its own space: what it is culled and picked against, drawn
// for debugging and handed on, moved into world space, to whoever collects bounds.
class IZKRMeshBounds
{
public:
    virtual ~IZKRMeshBounds() = default;
    // Every volume in red.
    virtual void draw(IZKRShapeDraw& shapeDraw, ZKUTransform const& world) const = 0;
    // Whether the volumes, moved by world, lie wholly outside the frustum.
    virtual bool isCulled(ZKRFrustum const& frustum, ZKUTransform const& world) const = 0;
    virtual bool isStrictlyInsideFrustum(ZKRFrustum const& frustum, ZKUTransform const& world) const = 0;
    // A new copy, owned by the caller.
    virtual IZKRMeshBounds* clone() const = 0;
    virtual ZKUVector3 const& getCenter() const = 0;
    // The largest sphere radius or box half extent; 0 without volumes.
    virtual float getMaxRadiusOfSubBounds() const = 0;
    // Adds every volume, moved by world, to out.
    virtual bool collectWorldSpaceBounds(ZKUTransform const& world, IZKRMeshBounds& out) const = 0;
    virtual void addSphere(ZKRSphere const& sphere) = 0;
    virtual void addBox(ZKRAABox const& box) = 0;
};
