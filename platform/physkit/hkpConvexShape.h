#pragma once
#include "physkit/hkpShape.h"

// The kit's default shell around convex shapes.
constexpr hkReal hkConvexShapeDefaultRadius = 0.05f;

// A convex shape with a shell of getRadius() around its core.
class hkpConvexShape : public hkpShape
{
public:
    hkReal getRadius() const { return m_radius; }
    // Refused, with a report, when not finite or negative.
    void setRadius(hkReal radius);

protected:
    hkpConvexShape(hkpShapeType type, btCollisionShape* bullet, hkReal radius);
    // Gives the simulation's shape the new shell.
    virtual void applyRadius() = 0;

private:
    hkReal m_radius;
};
