#pragma once
#include "hkbase/hkBaseTypes.h"

class hkpShape;
struct hkpMassProperties;

// Mass properties of a shape filled evenly with the given mass.
class hkpInertiaTensorComputer
{
public:
    // Fails, with a report, without a shape or with a mass that is not finite and positive.
    static hkResult computeShapeVolumeMassProperties(hkpShape const* shape, hkReal mass, hkpMassProperties& result);
};
