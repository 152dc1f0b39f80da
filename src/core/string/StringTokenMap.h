#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <map>

// Maps names to names, in token order.
class StringTokenMap
{
public:
    virtual ~StringTokenMap() = default;

    // A key already present takes the new value.
    void addEntry(ZKStringToken const& key, ZKStringToken const& value);
    // The null token when the key is absent.
    ZKStringToken const& getValue(ZKStringToken const& key) const;

private:
    std::map<ZKStringToken, ZKStringToken, std::less<ZKStringToken>,
             ZKAllocator<std::pair<ZKStringToken const, ZKStringToken>, kAllocBucketGeneral>>
        mMap;
};
