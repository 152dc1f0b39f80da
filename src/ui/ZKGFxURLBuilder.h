#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "flashkit/GFxURLBuilder.h"

#include <utility>
#include <vector>

class IZKPropertyMap;

// Places the named common resources ("GUICommonResourceMapList": name and relative URL) below the
// common directory; every other file keeps its parent path. The last entry of a name wins.
class ZKGFxURLBuilder : public GFxURLBuilder
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);

    ZKGFxURLBuilder(IZKPropertyMap const& settings, ZKURefCountedPtr<IZKPropertyMap> commonResources);

    void BuildURL(GFxString* out, LocationInfo const& location) override;

private:
    using Entry = std::pair<ZKStringToken, ZKString>;

    void initializeFromData(IZKPropertyMap const& commonResources);

    ZKString mCommonDirectory;
    std::vector<Entry, ZKAllocator<Entry, kAllocBucketUI>> mResources;
};
