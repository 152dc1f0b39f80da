/*
 * Keeps a list of key pairs and, on request, copies each listed property that the source has into
 * the target.
 */
#include "logic/ZKSelectPropertyCopier.h"

#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketCopies = static_cast<eAllocBucket>(4);
}

void ZKSelectPropertyCopier::addKeyToFill(ZKPropertyKey const& key, ZKPropertyKey const& sourceKey)
{
    // Only the target key must be unique: after {A, X}, adding {B, X} gives X a second copy, while
    // {A, Y} is ignored.
    if (std::none_of(mEntries.begin(), mEntries.end(), [&](Entry const& entry) { return entry.key == key; }))
    {
        mEntries.push_back({key, sourceKey});
    }
}

void ZKSelectPropertyCopier::copySelectProperties(IZKPropertyMap const& source, IZKPropertyMap& target) const
{
    for (Entry const& entry : mEntries)
    {
        ZKPropertyValue const& value = source[entry.sourceKey];
        if (value.isNotEqual(ZKPropertyValue::getNullProperty()))
        {
            // The target receives a newly made value, so the two maps do not share one.
            target.addProperty(
                entry.key, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketCopies, value));
        }
    }
}
