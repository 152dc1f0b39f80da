/*
 * Copies visited properties into the destination by duplicating each value without looking inside
 * it, leaving out keys on the ignore list.
 */
#include "property/value/ZKPropertyCopierVisitorShallow.h"

#include "property/value/IZKPropertyCollection.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketShallowCopies = static_cast<eAllocBucket>(4);
}

void ZKPropertyCopierVisitorShallow::handleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                                    ZKPropertyValue const& value)
{
    if (std::find(mIgnored.begin(), mIgnored.end(), key) != mIgnored.end())
    {
        return;
    }
    ZKPropertyValue* copy =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketShallowCopies, value);
    // A null copy leaves out this one property; the caller is not told.
    if (copy != nullptr)
    {
        mDestination.insert(key, type, copy);
    }
}
