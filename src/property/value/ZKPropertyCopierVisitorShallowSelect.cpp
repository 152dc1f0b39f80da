/*
 * Copies the values under registered keys into a map and skips the rest; with no keys registered,
 * nothing is copied.
 */
#include "property/value/ZKPropertyCopierVisitorShallowSelect.h"

#include "property/value/IZKPropertyMap.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketSelectCopies = static_cast<eAllocBucket>(4);
}

void ZKPropertyCopierVisitorShallowSelect::handleProperty(ZKPropertyKey const& key, ZKPropertyType,
                                                          ZKPropertyValue const& value)
{
    if (value.getBaseValue() == nullptr || std::find(mKeys.begin(), mKeys.end(), key) == mKeys.end())
    {
        return;
    }
    ZKPropertyValue* const copy =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSelectCopies, value);
    if (copy != nullptr)
    {
        // In the shared map base, addProperty erases the old value first, whereas insert would
        // merge into it.
        mDestination.addProperty(key, copy);
    }
}
