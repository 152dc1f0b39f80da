#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKDataSourceType.h"

class IZKGameStateTracker;
class IZKPropertyMap;

// Makes trackers with the operators that an operators map lists; the caller owns the result.
class IZKGameStateTrackerFactory
{
public:
    virtual ~IZKGameStateTrackerFactory() = default;
    virtual IZKGameStateTracker*
    createGameStateTracker(ZKDataSourceType source,
                           ZKURefCountedConstPtr<IZKPropertyMap> const& operators) = 0;
    virtual IZKGameStateTracker*
    createGameStateTracker(ZKDataSourceType source, ZKURefCountedConstPtr<IZKPropertyMap> const& operators,
                           ZKURefCountedPtr<IZKPropertyMap> const& variables) = 0;
};
