#pragma once
#include "animkit/hkQsTransform.h"
#include "hkbase/hkBaseTypes.h"

#include <vector>

class hkbBehaviorGraph;
class hkbModifier;

// Side tests, distances and turning-circle reachability for steering, and the look-ups over a
// graph's locomotion modifiers.
class ZKLocomotionUtils
{
public:
    // +1 when (c x a, normalised) . b >= 0, else -1.
    static hkReal doSign(hkVector4 const& a, hkVector4 const& b, hkVector4 const& c);
    static hkReal distanceToLineSegment(hkVector4 const& a, hkVector4 const& b, hkVector4 const& p);
    // Whether the target lies outside the turning circle of that radius on its side; centre is
    // that circle's centre in world space.
    static bool targetIsReachable(hkQsTransform const& worldFromModel, hkVector4 const& targetWS,
                                  hkReal radius, hkVector4& centre);
    // Appends the graph's locomotion modifiers (either class) that the list lacks.
    static void initializeInfo(hkbBehaviorGraph const& graph, std::vector<hkbModifier*>& list);
    // The turn radius of the one active locomotion modifier of the list; false when none or more
    // than one is active, or the radius is not positive.
    static bool getCurrentTurnRadius(hkReal& radius, std::vector<hkbModifier*> const& list);
};
