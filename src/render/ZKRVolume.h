#pragma once

#include "core/math/ZKUVector3.h"

class ZKRAABox;
class ZKROBox;
class ZKRSphere;
class ZKRCapsule;
class IZKRShapeDraw;
class ZKUColor;
class ZKUTransform;

// A bounding volume. Its kind lets combine refuse volumes of another shape; the intersection tests
// dispatch twice, so each pair of shapes is answered by the one that knows how.
class ZKRVolume
{
public:
    enum eKind
    {
        kSphere = 0,
        kAABox = 2,
    };

    virtual ~ZKRVolume() = default;
    virtual void setPos(ZKUVector3 const& pos) = 0;
    virtual ZKUVector3 const& getPos() const = 0;
    virtual bool intersect(ZKRAABox const& box) const = 0;
    virtual bool intersect(ZKROBox const& box) const = 0;
    virtual bool intersect(ZKRSphere const& sphere) const = 0;
    virtual bool intersect(ZKRCapsule const& capsule) const = 0;
    // Outlines the volume with the renderer's shape drawer; nothing without one.
    virtual void debugRender(ZKUColor const& colour) const = 0;
    virtual void applyTransform(ZKUTransform const&) {}
    // Grows this volume around other; volumes of another kind change nothing.
    virtual void combine(ZKRVolume const*) {}
    virtual void reset() = 0;

    int getKind() const { return mKind; }

protected:
    explicit ZKRVolume(int kind) : mKind(kind) {}
    ZKRVolume(ZKRVolume const&) = default;
    ZKRVolume& operator=(ZKRVolume const&) = default;

    // The renderer's shape drawer; null before the renderer has one.
    static IZKRShapeDraw* shapeDraw();

    int mKind;
};
