#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkpConvexShape.h"

// A box round the origin: half extents of core, and the shell of the radius around it.
class hkpBoxShape : public hkpConvexShape
{
public:
    // Non-finite or negative sizes are reported and taken as 0.
    explicit hkpBoxShape(hkVector4 const& halfExtents, hkReal radius = hkConvexShapeDefaultRadius);

    hkVector4 const& getHalfExtents() const { return m_halfExtents; }
    // Refused, with a report, when not finite or negative.
    void setHalfExtents(hkVector4 const& halfExtents);

private:
    struct Checked
    {
    };
    hkpBoxShape(hkVector4 const& halfExtents, hkReal radius, Checked);
    void applyRadius() override;

    hkVector4 m_halfExtents;
};
