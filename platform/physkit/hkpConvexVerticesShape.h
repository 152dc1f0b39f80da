#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkpConvexShape.h"

#include <vector>

// The convex hull of a set of points, with a shell of the radius around it. The plane equations
// (outward normal in xyz, distance in w) are kept as given, for callers that test points.
class hkpConvexVerticesShape : public hkpConvexShape
{
public:
    // Non-finite vertices are reported and left out; a non-finite radius is taken as 0.
    hkpConvexVerticesShape(std::vector<hkVector4> const& vertices, std::vector<hkVector4> const& planeEquations,
                           hkReal radius = hkConvexShapeDefaultRadius);

    void getOriginalVertices(std::vector<hkVector4>& out) const { out = m_vertices; }
    std::vector<hkVector4> const& getPlaneEquations() const { return m_planeEquations; }

private:
    struct Checked
    {
    };
    hkpConvexVerticesShape(std::vector<hkVector4> const& vertices, std::vector<hkVector4> const& planeEquations,
                           hkReal radius, Checked);
    void applyRadius() override;

    std::vector<hkVector4> m_vertices;
    std::vector<hkVector4> m_planeEquations;
};
