#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKPropertyKey.h"

class IZKPropertyMap;

// Resolves a map that a description holds inline under the data key, or names under the
// extra-data key as an entry of a shared map of extra data; the reference wins.
class ZKExtraDataLookUp
{
public:
    ZKExtraDataLookUp(ZKPropertyKey const& dataKey, ZKPropertyKey const& extraDataKey)
        : mDataKey(dataKey), mExtraDataKey(extraDataKey)
    {
    }

    // Empty when nothing is found, and when the reference names a missing entry.
    ZKURefCountedPtr<IZKPropertyMap> doLookUp(ZKURefCountedPtr<IZKPropertyMap> data,
                                              ZKURefCountedPtr<IZKPropertyMap> extraData) const;

private:
    ZKPropertyKey mDataKey;
    ZKPropertyKey mExtraDataKey;
};
