/*
 * Finds enum entries by number or exact name with a linear scan; the find methods return null on a
 * miss, while the get methods fall back to the first entry.
 */
#include "property/keys/ZKUPropertyEnumDesc.h"

#include <cstring>

ZKUPropertyEnumDesc::EnumValue const* ZKUPropertyEnumDesc::findEntryFromEnumValue(int value) const
{
    for (EnumValue const& entry : mEntries)
    {
        if (entry.value == value)
        {
            return &entry;
        }
    }
    return nullptr;
}

ZKUPropertyEnumDesc::EnumValue const* ZKUPropertyEnumDesc::findEntryFromEnumName(char const* name) const
{
    // strcmp needs a valid string, so a null name counts as a miss.
    if (name == nullptr)
    {
        return nullptr;
    }
    for (EnumValue const& entry : mEntries)
    {
        if (std::strcmp(entry.name, name) == 0)
        {
            return &entry;
        }
    }
    return nullptr;
}

ZKUPropertyEnumDesc::EnumValue const* ZKUPropertyEnumDesc::getEntryFromEnumValue(int value) const
{
    EnumValue const* entry = findEntryFromEnumValue(value);
    // Calling front() on an empty table is undefined, so the table needs at least one entry before
    // this lookup.
    return entry != nullptr ? entry : &mEntries.front();
}

ZKUPropertyEnumDesc::EnumValue const* ZKUPropertyEnumDesc::getEntryFromEnumName(char const* name) const
{
    EnumValue const* entry = findEntryFromEnumName(name);
    return entry != nullptr ? entry : &mEntries.front();
}
