#pragma once
#include "core/math/ZKUVector3.h"

// Turns a direction into the impulse that pushes a physical object.
class IZKImpulseGenerator
{
public:
    virtual ~IZKImpulseGenerator() = default;
    virtual ZKUVector3 generate(ZKUVector3 direction) const = 0;
};
