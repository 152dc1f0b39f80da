/*
 * Finds bodies whose shapes have equal keys and moves them onto the first such shape met. A key
 * holds the shape type and its sizes, so comparing keys replaces comparing shapes of each kind.
 */
#include "physkit/hkpShapeSharingUtil.h"

#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
using Key = std::array<hkReal, 8>;

hkReal xyz(hkVector4 const& v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// What makes two shapes of a kind equal; none for kinds that are not shared.
std::optional<Key> keyOf(hkpShape const& shape)
{
    // Unused slots stay 0, so whole arrays can be compared: a sphere of radius 2 gives {1, 2, 0,
    // 0, 0, 0, 0, 0}. Capsule ends keep their order, so a capsule with its ends swapped gets a
    // different key.
    Key key{};
    key[0] = static_cast<hkReal>(shape.getType());
    switch (shape.getType())
    {
    case HK_SHAPE_SPHERE:
        key[1] = static_cast<hkpSphereShape const&>(shape).getRadius();
        return key;
    case HK_SHAPE_BOX:
        for (int i = 0; i < 3; ++i)
            key[1 + i] = xyz(static_cast<hkpBoxShape const&>(shape).getHalfExtents(), i);
        key[4] = static_cast<hkpBoxShape const&>(shape).getRadius();
        return key;
    case HK_SHAPE_CAPSULE:
    {
        auto const& capsule = static_cast<hkpCapsuleShape const&>(shape);
        for (int i = 0; i < 3; ++i)
        {
            key[1 + i] = xyz(capsule.getVertex(0), i);
            key[4 + i] = xyz(capsule.getVertex(1), i);
        }
        key[7] = capsule.getRadius();
        return key;
    }
    default:
        return std::nullopt;
    }
}
} // namespace

int hkpShapeSharingUtil::shareShapes(std::vector<hkpRigidBody*> const& bodies)
{
    std::vector<std::pair<Key, hkpShape const*>> kept;
    int released = 0;
    for (hkpRigidBody* body : bodies)
    {
        hkpShape const* shape = body ? body->getShape() : nullptr;
        std::optional<Key> const key = shape ? keyOf(*shape) : std::nullopt;
        if (!key)
            continue;
        // Equality is exact, with no tolerance: radii 0.5 and 0.5001 are not shared.
        auto found = std::find_if(kept.begin(), kept.end(), [&](auto const& k) { return k.first == *key; });
        if (found == kept.end())
            kept.emplace_back(*key, shape);
        else if (found->second != shape)
        {
            // The count must be read before the swap, while this body still holds its shape. A
            // count of 1 means this is the last reference.
            released += shape->getReferenceCount() == 1 ? 1 : 0;
            body->replaceShape(found->second);
        }
    }
    return released;
}
