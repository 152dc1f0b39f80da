#pragma once

#include "render/ZKRVolume.h"

// A sphere; a radius of 0 marks it empty for combine.
class ZKRSphere : public ZKRVolume
{
public:
    ZKRSphere();
    ZKRSphere(ZKUVector3 const& centre, float radius);

    void reset() override;
    void setPos(ZKUVector3 const& pos) override { mCentre = pos; }
    ZKUVector3 const& getPos() const override { return mCentre; }
    float getRadius() const { return mRadius; }
    void setRadius(float radius) { mRadius = radius; }

    bool intersect(ZKRAABox const& box) const override;
    bool intersect(ZKROBox const& box) const override;
    bool intersect(ZKRSphere const& other) const override;
    bool intersect(ZKRCapsule const& capsule) const override;
    void debugRender(ZKUColor const& colour) const override;

    // Moves the centre and scales the radius by the largest axis scale, so that the sphere stays
    // around its contents under non-uniform scale.
    void applyTransform(ZKUTransform const& m) override;
    void combine(ZKRVolume const* other) override;
    // The smallest sphere around both; centres closer than a few millimetres keep this centre.
    void combineBestFit(ZKRSphere const& other);

private:
    ZKUVector3 mCentre;
    float mRadius = 0.0f;
};
