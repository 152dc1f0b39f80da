#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class IZKUMessageHandler;
class ZKLightInterpolator;

// Builds light interpolators from "StartLightName", "EndLightName" (empty by default) and
// "InterpolationPeriod" (0.0 by default).
class ZKLightInterpolatorFactory
{
public:
    // A new interpolator owned by the caller.
    ZKLightInterpolator* create(IZKUMessageHandler& bus, ZKURefCountedPtr<IZKPropertyMap> description) const;
};
