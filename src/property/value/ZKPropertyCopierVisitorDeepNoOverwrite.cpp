/*
 * Puts a presence test in front of a deep copier, so a property is forwarded when the destination
 * look-up finds nothing under its key.
 */
#include "property/value/ZKPropertyCopierVisitorDeepNoOverwrite.h"

#include "property/value/IZKPropertyMap.h"

#include <utility>

ZKPropertyCopierVisitorDeepNoOverwrite::ZKPropertyCopierVisitorDeepNoOverwrite(
    IZKPropertyMap& destination, ZKPropertyKeyToTypeMap const& keyTypes, bool writableLookup)
    : mDeep(destination, keyTypes), mDestination(destination), mWritableLookup(writableLookup)
{
}

void ZKPropertyCopierVisitorDeepNoOverwrite::handleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                                            ZKPropertyValue const& value)
{
    if (value.getBaseValue() == nullptr)
    {
        return;
    }
    // as_const selects the const operator[]; the flag thus decides which of the map's two look-ups
    // answers.
    ZKPropertyValue const& present = mWritableLookup ? mDestination[key] : std::as_const(mDestination)[key];
    if (present.getBaseValue() == nullptr)
    {
        mDeep.handleProperty(key, type, value);
    }
}
