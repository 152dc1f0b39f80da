/*
 * Holds the bone lookup, type token and vector maths that the twist classes build on.
 */
#include "animation/behaviour/ZKHavokTwist.h"

#include "animation/IZKBehaviorComponent.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <algorithm>
#include <cmath>

ZKStringToken ZKHavokTwist::getTypeID() const
{
    static ZKStringToken const sType("ZKHavokTwist");
    return sType;
}

ZKURefCountedPtr<IZKPropertyMap> ZKHavokTwist::getPropertyMap() const
{
    return ZKURefCountedPtr<IZKPropertyMap>(
        ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(0)));
}

int ZKHavokTwist::findBoneIndex(ZKStringToken const& name) const
{
    return name.empty() || mpComponent == nullptr ? -1 : mpComponent->findBoneByName(name);
}

float ZKHavokTwist::safe_acos(float x)
{
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    return std::acos(std::clamp(x, -1.0f, 1.0f));
}

float ZKHavokTwist::doSign(ZKUVector3 const& a, ZKUVector3 const& b, ZKUVector3 const& c)
{
    // Order decides the sign: with a = z, b = y and c = x the result is -1, and swapping a and b
    // makes it 1.
    ZKUVector3 side = a.cross(b);
    side.safeNormalize();
    return c.dot(side);
}
