#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKImpulseGenerator;
class IZKPropertyMap;

// Builds the impulse generator of a description: "ImpulseType" "Towards" or "Away" push along or
// against the direction, anything else ("Random", the default) in a random horizontal direction;
// with force "ForceMultiplier" (default 3.5) and upward share "UpwardPercentage" (default 0.33).
class ZKImpulseGeneratorFactory
{
public:
    // A new generator the caller owns.
    IZKImpulseGenerator* create(ZKURefCountedConstPtr<IZKPropertyMap> description) const;
};
