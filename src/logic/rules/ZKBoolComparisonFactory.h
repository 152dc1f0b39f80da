#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKBoolComparison;
class ZKEntityHandle;
class ZKUTimekeeper;

// Makes the bool value tests that comparison factories embed.
class ZKBoolComparisonFactory
{
public:
    explicit ZKBoolComparisonFactory(ZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}
    virtual ~ZKBoolComparisonFactory() = default;

    // A new test the caller owns, null without memory or description; entity and table are not used.
    virtual ZKBoolComparison*
    create(ZKEntityHandle& entity, ZKURefCountedConstPtr<IZKPropertyMap> description, IZKPropertyMap* table);

private:
    ZKUTimekeeper const& mTimekeeper;
};
