#pragma once
#include "physkit/hkpConvexShape.h"

// A sphere round the origin; its radius is the whole shape.
class hkpSphereShape : public hkpConvexShape
{
public:
    // A non-finite or negative radius is reported and taken as 0.
    explicit hkpSphereShape(hkReal radius);

private:
    struct Checked
    {
    };
    hkpSphereShape(hkReal radius, Checked);
    void applyRadius() override;
};
