/*
 * Reads loosely typed property vectors: each element is asked for the type wanted, and one with no
 * value or another type is passed over or gives an invalid name. shareTag takes the tokens of one
 * vector and looks each up in the other through hasTag.
 */
#include "game/entity/QXBuildItemProperties.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/PropertyTypeValuePair.h"
#include "property/value/ZKPropertyValue.h"

bool QXBuildItemProperties::hasTag(IZKPropertyVector const* tags, ZKStringToken const& tag)
{
    if (tags == nullptr)
    {
        return false;
    }
    for (PropertyTypeValuePair const& element : *tags)
    {
        ZKStringToken const* const token = element.value != nullptr ? element.value->tryGet<ZKStringToken>() : nullptr;
        if (token != nullptr && *token == tag)
        {
            return true;
        }
    }
    return false;
}

bool QXBuildItemProperties::shareTag(IZKPropertyVector const* a, IZKPropertyVector const* b)
{
    if (a == nullptr || b == nullptr)
    {
        return false;
    }
    // Stops at the first common tag: for {red, blue} and {green, blue}, red is not found and blue
    // ends the search. An empty vector on either side gives false.
    for (PropertyTypeValuePair const& element : *a)
    {
        ZKStringToken const* const token = element.value != nullptr ? element.value->tryGet<ZKStringToken>() : nullptr;
        if (token != nullptr && hasTag(b, *token))
        {
            return true;
        }
    }
    return false;
}

ZKUResourceName QXBuildItemProperties::resourceName(PropertyTypeValuePair const& element)
{
    if (element.value == nullptr)
    {
        return ZKUResourceName();
    }
    // The types are tried in turn, and a stored resource name is returned as it is. The result is
    // a value because the string forms need a new name built from them.
    if (ZKUResourceName const* const name = element.value->tryGet<ZKUResourceName>())
    {
        return *name;
    }
    if (ZKUnicodeStringToken const* const token = element.value->tryGet<ZKUnicodeStringToken>())
    {
        return ZKUResourceName(*token);
    }
    ZKUnicodeString const* const text = element.value->tryGet<ZKUnicodeString>();
    return text != nullptr ? ZKUResourceName(*text) : ZKUResourceName();
}
