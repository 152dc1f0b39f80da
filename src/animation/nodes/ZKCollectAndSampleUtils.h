#pragma once
#include "hkbase/hkVector4.h"

#include <string>
#include <vector>

class hkbBehaviorGraph;
class ZKClimbSurfaceModifier;
class ZKSamplePositionGenerator;
struct hkbContext;

// What the behaviour component asks of a graph's sample position generators (gathering and sampling them,
// and where to take off for a jump) and of its climb-surface node.
class ZKCollectAndSampleUtils
{
public:
    // Appends every sample position generator of the graph (by exact class) whose node name the list does
    // not hold yet, sampling it first with the scale.
    static void collectAndSample(hkbBehaviorGraph* graph, hkbContext const& context, hkReal scale,
                                 std::vector<ZKSamplePositionGenerator*>& out);
    // out = the landing point less the named generator's farthest forward reach along the direction; false
    // when the list has no generator of that name.
    static bool getTakeoffPoint(std::vector<ZKSamplePositionGenerator*> const& generators, std::string const& name,
                                hkVector4 const& landingPoint, hkVector4 const& direction, hkVector4& out);
    // out = the graph's first climb-surface modifier (by exact class, leaf first), or null.
    static void collectClimbModifier(hkbBehaviorGraph* graph, ZKClimbSurfaceModifier** out);
};
