/*
 * Searches the caller's key list for each visited property and passes matches to a deep copier,
 * which still applies its own ignore list.
 */
#include "property/value/ZKPropertyCopierVisitorDeepSelect.h"

#include "property/value/ZKPropertyValue.h"

#include <algorithm>

void ZKPropertyCopierVisitorDeepSelect::handleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                                       ZKPropertyValue const& value)
{
    if (value.getBaseValue() != nullptr && std::find(mKeys.begin(), mKeys.end(), key) != mKeys.end())
    {
        mDeep.handleProperty(key, type, value);
    }
}
