#pragma once
#include "hkbase/hkBaseTypes.h"
#include "hkbase/hkVector4.h"

class hkpCdPointCollector;
class hkpWorld;

// Questions a character asks of the world around it.
class hkbSensingUtils
{
public:
    // Hands the collector the closest points of the bodies within tolerance of a sphere of
    // sphereRadius at position (all bodies: the sphere's filter info is 0). Nothing without a
    // world or with a radius or tolerance that is not a positive finite number.
    static void getClosestPointsToSphere(hkpWorld const* world, hkVector4 const& position, hkReal sphereRadius,
                                         hkReal tolerance, hkpCdPointCollector& collector);
};
