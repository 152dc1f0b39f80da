#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <map>

// A two-way table between names and enumeration values. Derived converters fill the table in
// their constructors and may override what a miss gives.
class StringToEnumConverter
{
public:
    virtual ~StringToEnumConverter() = default;

    // The name's value, or convertStringNotInMap(name).
    unsigned int convertStringToEnum(ZKStringToken const& name) const;
    // The first name in token order that has the value, or convertEnumNotInMap(value).
    ZKStringToken convertEnumToString(unsigned int value) const;

protected:
    // 0 unless overridden.
    virtual unsigned int convertStringNotInMap(ZKStringToken const& name) const;
    // The null token unless overridden.
    virtual ZKStringToken convertEnumNotInMap(unsigned int value) const;

    // A name already present takes the new value.
    void addEntry(ZKStringToken const& name, unsigned int value);

private:
    // The bucket of the engine's name-to-enumeration tables.
    static constexpr eAllocBucket kTableBucket = static_cast<eAllocBucket>(7);

    std::map<ZKStringToken, unsigned int, std::less<ZKStringToken>,
             ZKAllocator<std::pair<ZKStringToken const, unsigned int>, kTableBucket>>
        mMap;
};
