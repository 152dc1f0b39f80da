#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKEntityHandle;
class ZKFloatComparison;
class ZKUTimekeeper;

// Makes the float value tests that comparison factories embed.
class ZKFloatComparisonFactory
{
public:
    explicit ZKFloatComparisonFactory(ZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}
    virtual ~ZKFloatComparisonFactory() = default;

    // A new test the caller owns, null without memory or description; the entity is not used and
    // table may be null (the threshold constant then holds).
    virtual ZKFloatComparison*
    create(ZKEntityHandle& entity, ZKURefCountedConstPtr<IZKPropertyMap> description, IZKPropertyMap* table);

private:
    ZKUTimekeeper const& mTimekeeper;
};
