#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKGameStateTracker;
class IZKPropertyMap;

// One node of an operator's rule: takes the flowing map (never null at the root) and the tracker,
// does its work, and returns the map to pass on, or null to stop.
class IZKGameStateOperatorComponent
{
public:
    virtual ~IZKGameStateOperatorComponent() = default;
    virtual ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                          IZKGameStateTracker& tracker) = 0;
};
