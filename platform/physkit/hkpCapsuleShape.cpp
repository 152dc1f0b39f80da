/*
 * Represents a capsule between two arbitrary points as a Bullet compound with one y-axis capsule
 * inside. The vertices and the radius are the source data; any change to them goes through
 * reshape, which recomputes the child's size and placement without replacing either Bullet object.
 */
#include "physkit/hkpCapsuleShape.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpFinite.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace
{
// The simulation's capsule runs along its y axis round the origin; it is placed in a compound
// so that the two ends can lie anywhere, and reshaped in place.
class Capsule : public btCapsuleShape
{
public:
    Capsule() : btCapsuleShape(0.0f, 0.0f) {}
    void reshape(btScalar radius, btScalar halfHeight)
    {
        m_implicitShapeDimensions.setValue(radius, halfHeight, radius);
        m_collisionMargin = radius;
    }
};

hkVector4 checkedPoint(hkVector4 const& p)
{
    return hkpFinite::check(p, "capsule vertex") ? hkVector4{p.x, p.y, p.z, 0.0f} : hkVector4{};
}

hkReal checkedCapsuleRadius(hkReal r)
{
    return hkpFinite::check(r, "capsule radius") && r >= 0.0f ? r : 0.0f;
}

btCompoundShape* makeCompound()
{
    auto* compound = new btCompoundShape(false, 1);
    compound->addChildShape(btTransform::getIdentity(), new Capsule);
    return compound;
}

// A rotation taking the y axis onto the unit direction d.
btQuaternion yOnto(btVector3 const& d)
{
    btVector3 const y(0.0f, 1.0f, 0.0f);
    btScalar const cosine = y.dot(d);
    // Opposite directions have no unique shortest arc, as their cross product vanishes. A half
    // turn about x takes y to -y and serves every direction within about 0.8 degrees of it.
    if (cosine < -0.9999f)
        return btQuaternion(btVector3(1.0f, 0.0f, 0.0f), SIMD_PI);
    return shortestArcQuat(y, d);
}
} // namespace

hkpCapsuleShape::hkpCapsuleShape(hkVector4 const& vertexA, hkVector4 const& vertexB, hkReal radius)
    : hkpConvexShape(HK_SHAPE_CAPSULE, makeCompound(), checkedCapsuleRadius(radius)), m_vertexA(checkedPoint(vertexA)),
      m_vertexB(checkedPoint(vertexB))
{
    reshape();
}

hkpCapsuleShape::~hkpCapsuleShape()
{
    // A btCompoundShape does not delete its children, so the capsule is freed here, while the
    // compound can still be asked for it.
    delete static_cast<btCompoundShape*>(getBulletShape())->getChildShape(0);
}

void hkpCapsuleShape::setVertex(int i, hkVector4 const& vertex)
{
    if (!hkpFinite::check(vertex, "capsule vertex"))
        return;
    (i == 0 ? m_vertexA : m_vertexB) = {vertex.x, vertex.y, vertex.z, 0.0f};
    reshape();
    noteChanged();
}

void hkpCapsuleShape::applyRadius()
{
    reshape();
}

void hkpCapsuleShape::reshape()
{
    auto* compound = static_cast<btCompoundShape*>(getBulletShape());
    btVector3 const a = hkpToBullet(m_vertexA);
    btVector3 const b = hkpToBullet(m_vertexB);
    btVector3 const axis = b - a;
    btScalar const length = axis.length();
    // Bullet keeps half the distance between the cap centres. For A = (0,0,0) and B = (0,2,0) the
    // half height is 1 and the child sits at (0,1,0).
    static_cast<Capsule*>(compound->getChildShape(0))->reshape(getRadius(), 0.5f * length);
    // Coinciding vertices give no direction to divide out; the identity is enough, since the shape
    // is then a sphere.
    btQuaternion const rotation = length > SIMD_EPSILON ? yOnto(axis / length) : btQuaternion::getIdentity();
    // This also recomputes the compound's bounds, so it has to come after the child has its new
    // size.
    compound->updateChildTransform(0, btTransform(rotation, 0.5f * (a + b)));
}
