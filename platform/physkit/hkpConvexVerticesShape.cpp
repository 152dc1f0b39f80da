/*
 * Builds a Bullet hull from the finite vertices and keeps the same points on the kit's side. The
 * public constructor cleans its input once and hands it to the private one, so the hull,
 * m_vertices and the radius agree.
 */
#include "physkit/hkpConvexVerticesShape.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpFinite.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

namespace
{
std::vector<hkVector4> finitePoints(std::vector<hkVector4> const& points)
{
    std::vector<hkVector4> kept;
    kept.reserve(points.size());
    for (hkVector4 const& p : points)
        if (hkpFinite::check(p, "convex vertex"))
            kept.push_back(p);
    return kept;
}

hkReal checkedHullRadius(hkReal r)
{
    // The finite test comes first, so NaN is reported; a negative radius becomes 0 without a
    // report.
    return hkpFinite::check(r, "convex radius") && r >= 0.0f ? r : 0.0f;
}

btConvexHullShape* makeHull(std::vector<hkVector4> const& points, hkReal radius)
{
    auto* hull = new btConvexHullShape;
    // Passing false puts off the box update for each point; recalcLocalAabb() then does it once
    // for the whole set.
    for (hkVector4 const& p : points)
        hull->addPoint(hkpToBullet(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(radius);
    return hull;
}
} // namespace

hkpConvexVerticesShape::hkpConvexVerticesShape(std::vector<hkVector4> const& vertices,
                                               std::vector<hkVector4> const& planeEquations, hkReal radius)
    : hkpConvexVerticesShape(finitePoints(vertices), planeEquations, checkedHullRadius(radius), Checked{})
{
}

hkpConvexVerticesShape::hkpConvexVerticesShape(std::vector<hkVector4> const& vertices,
                                               std::vector<hkVector4> const& planeEquations, hkReal radius, Checked)
    : hkpConvexShape(HK_SHAPE_CONVEX_VERTICES, makeHull(vertices, radius), radius), m_vertices(vertices),
      m_planeEquations(planeEquations)
{
}

void hkpConvexVerticesShape::applyRadius()
{
    // The shell is Bullet's collision margin, so a new radius needs no new hull.
    getBulletShape()->setMargin(getRadius());
}
