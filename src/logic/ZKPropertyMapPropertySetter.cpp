/*
 * Replaces a property the operated map already has with the description's value under the same
 * key.
 */
#include "logic/ZKPropertyMapPropertySetter.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKPropKeys.h"

ZKPropertyMapPropertySetter::ZKPropertyMapPropertySetter(ZKURefCountedPtr<IZKPropertyMap>& description)
    : mDescription(description)
{
}

void ZKPropertyMapPropertySetter::operate(IZKPropertyMap& map)
{
    if (!mDescription)
    {
        return;
    }
    ZKPropertyKey const& key = mDescription->getPropertyKey(kKeyToSetToken);
    ZKPropertyValue& target = map[key];
    // An absent key reads as the null property, so the assignment is skipped and nothing is added.
    if (target.isNotEqual(ZKPropertyValue::getNullProperty()))
    {
        target = (*mDescription)[key];
    }
}
