#include "property/value/ZKPropertyCopierVisitorShallowSelect.h"

#include "property/value/IZKPropertyMap.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketValueCopies = static_cast<eAllocBucket>(4);
}

void ZKPropertyCopierVisitorShallowSelect::handleProperty(ZKPropertyKey const& key, ZKPropertyType,
                                                          ZKPropertyValue const& value)
{
    if (value.getBaseValue() == nullptr || std::find(mKeys.begin(), mKeys.end(), key) == mKeys.end())
    {
        return;
    }
    ZKPropertyValue* const copy =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketValueCopies, value);
    if (copy != nullptr)
    {
        mDestination.addProperty(key, copy);
    }
}
