/*
 * Fills in mass, volume, centre of mass and inertia for a shape. The volume comes from the kit's
 * own formulas, chosen by shape type, while the inertia is asked of the Bullet shape with the
 * given mass, so an approximate volume does not affect it. The shape's type tag also decides the
 * casts, so a tag must match the class behind it.
 */
#include "physkit/hkpInertiaTensorComputer.h"

#include "physkit/hkAabb.h"
#include "physkit/hkError.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConvexTransformShape.h"
#include "physkit/hkpMassProperties.h"
#include "physkit/hkpSphereShape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cmath>

namespace
{
constexpr int kMassReport = 0x6B4D4153;
constexpr hkReal kPi = 3.14159265f;

hkReal distance(hkVector4 const& a, hkVector4 const& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The volume inside the shape; for shapes without a formula, the volume of their box.
hkReal volumeOf(hkpShape const& shape)
{
    switch (shape.getType())
    {
    case HK_SHAPE_SPHERE:
    {
        hkReal const r = static_cast<hkpSphereShape const&>(shape).getRadius();
        return 4.0f / 3.0f * kPi * r * r * r;
    }
    case HK_SHAPE_BOX:
    {
        auto const& box = static_cast<hkpBoxShape const&>(shape);
        hkVector4 const& h = box.getHalfExtents();
        hkReal const r = box.getRadius();
        // The half extents leave out the shell, so the radius is added on each side: half extents
        // of 0.45 with radius 0.05 give 8 * 0.5 * 0.5 * 0.5 = 1.
        return 8.0f * (h.x + r) * (h.y + r) * (h.z + r);
    }
    case HK_SHAPE_CAPSULE:
    {
        auto const& capsule = static_cast<hkpCapsuleShape const&>(shape);
        hkReal const r = capsule.getRadius();
        // A cylinder between the two vertices plus two half spheres: radius 1 and vertices 2 apart
        // give 2 pi + 4/3 pi, about 10.47. Equal vertices leave just the sphere.
        return kPi * r * r * distance(capsule.getVertex(0), capsule.getVertex(1)) + 4.0f / 3.0f * kPi * r * r * r;
    }
    case HK_SHAPE_CONVEX_TRANSLATE:
    case HK_SHAPE_CONVEX_TRANSFORM:
        // Moving or turning a shape does not change its volume, so the child answers, through
        // further wrappers if it is one itself.
        return volumeOf(*static_cast<hkpConvexTransformShape const&>(shape).getChildShape());
    default:
    {
        hkAabb aabb;
        // Taken with the identity transform and a tolerance of 0, so the box is in the shape's own
        // axes and has no added border.
        shape.getAabb(hkTransform::getIdentity(), 0.0f, aabb);
        return (aabb.m_max.x - aabb.m_min.x) * (aabb.m_max.y - aabb.m_min.y) * (aabb.m_max.z - aabb.m_min.z);
    }
    }
}
} // namespace

hkResult hkpInertiaTensorComputer::computeShapeVolumeMassProperties(hkpShape const* shape, hkReal mass,
                                                                    hkpMassProperties& result)
{
    // NaN would pass the comparison with 0, so the finite test is needed as well. On failure
    // result is left as it was.
    if (!shape || !std::isfinite(mass) || mass <= 0.0f)
    {
        hkError::report(kMassReport, "mass properties asked without a shape or with a mass that is not positive");
        return HK_FAILURE;
    }
    // Starting from a fresh value clears what the caller had in it; shape types not handled below
    // keep the default centre of mass.
    result = hkpMassProperties();
    result.m_mass = mass;
    result.m_volume = volumeOf(*shape);
    if (shape->getType() == HK_SHAPE_CONVEX_TRANSLATE || shape->getType() == HK_SHAPE_CONVEX_TRANSFORM)
        result.m_centerOfMass = static_cast<hkpConvexTransformShape const*>(shape)->getTransform().m_translation;
    else if (shape->getType() == HK_SHAPE_CAPSULE)
    {
        auto const* capsule = static_cast<hkpCapsuleShape const*>(shape);
        hkVector4 const& a = capsule->getVertex(0);
        hkVector4 const& b = capsule->getVertex(1);
        // The midpoint of the vertices: (0, 0, 0) and (0, 2, 0) give (0, 1, 0).
        result.m_centerOfMass = {0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z), 0.0f};
    }
    btVector3 inertia;
    // Bullet returns just the three diagonal terms, along the shape's own axes, so the other
    // entries of the tensor are 0.
    shape->getBulletShape()->calculateLocalInertia(mass, inertia);
    result.m_inertiaTensor.m_col0 = {inertia.x(), 0.0f, 0.0f, 0.0f};
    result.m_inertiaTensor.m_col1 = {0.0f, inertia.y(), 0.0f, 0.0f};
    result.m_inertiaTensor.m_col2 = {0.0f, 0.0f, inertia.z(), 0.0f};
    return HK_SUCCESS;
}
