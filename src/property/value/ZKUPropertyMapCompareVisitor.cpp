/*
 * Checks that one property container is included in another by visiting the first and looking up
 * each key in the second. Nested maps are compared by a fresh visitor whose verdict is returned to
 * the caller, so the functions recurse without sharing state. The type reported for the first side
 * alone decides how both values are read.
 */
#include "property/value/ZKUPropertyMapCompareVisitor.h"

#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

void ZKUPropertyMapCompareVisitor::handleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                                  ZKPropertyValue const& value)
{
    if (mMatch && value.getBaseValue() != nullptr)
    {
        mMatch = compareProperties(value, mOther[key], type);
    }
}

bool ZKUPropertyMapCompareVisitor::compareProperties(ZKPropertyValue const& a, ZKPropertyValue const& b,
                                                     ZKPropertyType type)
{
    switch (type)
    {
    case kPropertyType_propertymap:
        return compareMaps(a, b);
    case kPropertyType_propertyvector:
        return compareVectors(a, b);
    default:
        return !b.isNotEqual(a);
    }
}

bool ZKUPropertyMapCompareVisitor::compareMaps(ZKPropertyValue const& a, ZKPropertyValue const& b)
{
    auto const mapA = static_cast<ZKURefCountedPtr<IZKPropertyMap>>(a);
    if (!mapA)
    {
        return !b.isNotEqual(a);
    }
    auto const mapB = static_cast<ZKURefCountedPtr<IZKPropertyMap>>(b);
    if (!mapB)
    {
        return false;
    }
    // Only the entries of mapA are visited, so extra entries in mapB do not prevent a match.
    ZKUPropertyMapCompareVisitor nested(*mapB);
    mapA->acceptPropertyVisitor(nested);
    return nested.didMapsMatch();
}

bool ZKUPropertyMapCompareVisitor::compareVectors(ZKPropertyValue const& a, ZKPropertyValue const& b)
{
    auto const vectorA = static_cast<ZKURefCountedPtr<IZKPropertyVector>>(a);
    if (!vectorA)
    {
        return !b.isNotEqual(a);
    }
    auto const vectorB = static_cast<ZKURefCountedPtr<IZKPropertyVector>>(b);
    if (!vectorB)
    {
        return false;
    }
    // Sizes are not compared and an element of b may serve several times: [1, 1] matches [1, 2],
    // but [1, 2] does not match [1, 1], as 2 finds no partner. An empty vectorA matches every
    // vectorB.
    for (PropertyTypeValuePair const& elementA : *vectorA)
    {
        bool matched = false;
        for (unsigned long i = 0; i < vectorB->size() && !matched; ++i)
        {
            matched = compareProperties(*elementA.value, *vectorB->at(i), elementA.type);
        }
        if (!matched)
        {
            return false;
        }
    }
    return true;
}
