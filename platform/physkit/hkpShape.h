#pragma once
#include "physkit/hkReferencedObject.h"
#include "hkbase/hkBaseTypes.h"

#include <atomic>

class btCollisionShape;
class hkTransform;
struct hkAabb;
struct hkpShapeRayCastInput;
struct hkpShapeRayCastOutput;

// Shape type codes.
enum hkpShapeType
{
    HK_SHAPE_INVALID = 0,
    HK_SHAPE_SPHERE = 1,
    HK_SHAPE_BOX = 4,
    HK_SHAPE_CAPSULE = 5,
    HK_SHAPE_CONVEX_VERTICES = 6,
    HK_SHAPE_LIST = 9,
    HK_SHAPE_CONVEX_TRANSLATE = 11,
    HK_SHAPE_CONVEX_TRANSFORM = 12,
    HK_SHAPE_TRIANGLE_MESH = 13,
};

// A collision shape, shared by reference between bodies, phantoms and containers. Its simulation
// counterpart is changed in place when a parameter changes, so bodies holding it see the change.
class hkpShape : public hkReferencedObject
{
public:
    hkpShapeType getType() const { return m_type; }

    // The box around the shape carried by localToWorld, widened by tolerance on every side.
    void getAabb(hkTransform const& localToWorld, hkReal tolerance, hkAabb& out) const;
    // A ray in the shape's own frame; true on a hit nearer than output's current fraction.
    bool castRay(hkpShapeRayCastInput const& input, hkpShapeRayCastOutput& output) const;

    // Internal to the kit.
    btCollisionShape* getBulletShape() const { return m_bullet; }
    // Moves on whenever any shape's parameters change in place, so that a box worked out from a
    // shape can be kept while the count stands still.
    static hkUint32 getRevision() { return s_revision.load(std::memory_order_relaxed); }

protected:
    hkpShape(hkpShapeType type, btCollisionShape* bullet) : m_type(type), m_bullet(bullet) {}
    ~hkpShape() override;
    // Every setter that changes the shape in place calls this.
    static void noteChanged() { s_revision.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<hkUint32> s_revision{0};

    hkpShapeType m_type;
    btCollisionShape* m_bullet;
};
