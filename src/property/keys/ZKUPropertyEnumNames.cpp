/*
 * Turns enumeration names read from data into their int values and back, using the entries of a
 * description that the caller passes in. The XML and the binary reader share one look-up and
 * differ only in the entry they hand it for a miss, so a matching name gives the same value from
 * both formats. Nothing is kept between calls.
 */
#include "property/keys/ZKUPropertyEnumNames.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "property/keys/ZKUPropertyEnumDesc.h"

namespace
{
using EnumValue = ZKUPropertyEnumDesc::EnumValue;

// Both readers pass a null fallback for a description without entries; a miss is then still
// reported and the result is 0. A null name takes the same path as an unknown one, because the
// find look-up returns null for it.
int valueOrFallback(ZKUPropertyEnumDesc const& desc, char const* name, EnumValue const* fallback,
                    IZKErrorHandler& errors)
{
    if (EnumValue const* entry = desc.findEntryFromEnumName(name))
    {
        return entry->value;
    }
    ZKString message;
    // An argument for %s must not be null, so name and fallback are both checked before they reach
    // the format.
    message.printf("Unknown name \"%s\" for enumeration \"%s\"; read as \"%s\".", name != nullptr ? name : "",
                   desc.getName().getStr().c_str(), fallback != nullptr ? fallback->name : "");
    errors.report(message.c_str());
    return fallback != nullptr ? fallback->value : 0;
}
} // namespace

int ZKUPropertyEnumNames::valueFromXMLName(ZKUPropertyEnumDesc const& desc, char const* name,
                                           IZKErrorHandler& errors)
{
    // The count is unsigned: with no entries, count - 1 would wrap to the largest unsigned int, so
    // the index is formed only when count > 0. With the four entries of eMotionType the fallback
    // is index 3, and an unknown name gives 3 (Keyframed).
    unsigned int const count = desc.getNumEnumValues();
    return valueOrFallback(desc, name, count > 0 ? &desc.getEnumValue(count - 1) : nullptr, errors);
}

int ZKUPropertyEnumNames::valueFromBinaryName(ZKUPropertyEnumDesc const& desc, char const* name,
                                              IZKErrorHandler& errors)
{
    return valueOrFallback(desc, name, desc.getNumEnumValues() > 0 ? &desc.getEnumValue(0) : nullptr, errors);
}

char const* ZKUPropertyEnumNames::nameFromValue(ZKUPropertyEnumDesc const& desc, int value)
{
    // The find form is used rather than the get form, so that a value without an entry is not
    // saved under the first entry's name: for eControllerType, 2 does not come out as
    // "NoController".
    EnumValue const* entry = desc.findEntryFromEnumValue(value);
    return entry != nullptr ? entry->name : "";
}
