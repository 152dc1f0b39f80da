/*
 * Provides the geometry for steering along a turning circle and finds the locomotion modifiers
 * whose radius describes that circle. The modifiers are gathered once from a graph into a caller's
 * list, which can then be asked for the radius of the active one. Model space here has z forward,
 * y up and x to the side.
 */
#include "animation/nodes/ZKLocomotionUtils.h"

#include "animation/nodes/ZKLocomotionModifier.h"
#include "animation/nodes/ZKLocomotionModifierTwo.h"
#include "animation/nodes/ZKNodeMath.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbUtils.h"

#include <algorithm>
#include <cmath>

hkReal ZKLocomotionUtils::doSign(hkVector4 const& a, hkVector4 const& b, hkVector4 const& c)
{
    return ZKNodeMath::dot(ZKNodeMath::normalized(ZKNodeMath::cross(c, a)), b) >= 0.0f ? 1.0f : -1.0f;
}

// Here t is the projection onto the segment scaled by its squared length, which avoids a square
// root. For a (0,0,0), b (4,0,0), p (1,3,0): t is 4, lengthSquared 16, and sqrt(10 - 16/16) gives
// 3.
hkReal ZKLocomotionUtils::distanceToLineSegment(hkVector4 const& a, hkVector4 const& b, hkVector4 const& p)
{
    hkVector4 const d = ZKNodeMath::sub(b, a);
    hkVector4 const ap = ZKNodeMath::sub(p, a);
    hkReal const t = ZKNodeMath::dot(ap, d);
    hkReal const lengthSquared = ZKNodeMath::dot(d, d);
    // Also catches a segment of zero length, where t is 0, before the division below.
    if (t <= 0.0f)
        return ZKNodeMath::length(ap);
    if (t >= lengthSquared)
        return ZKNodeMath::length(ZKNodeMath::sub(p, b));
    return std::sqrt(std::max(0.0f, ZKNodeMath::dot(ap, ap) - t * t / lengthSquared));
}

bool ZKLocomotionUtils::targetIsReachable(hkQsTransform const& worldFromModel, hkVector4 const& targetWS,
                                          hkReal radius, hkVector4& centre)
{
    hkVector4 local;
    worldFromModel.setTransformedInversePos(local, targetWS);
    local = ZKNodeMath::horizontal(local);
    hkReal const side =
        doSign({0.0f, 0.0f, 1.0f, 0.0f}, ZKNodeMath::normalized(local), {0.0f, 1.0f, 0.0f, 0.0f});
    hkVector4 const centreMS{side * radius, 0.0f, 0.0f, 0.0f};
    centre = worldFromModel.transformPosition(centreMS);
    // With radius 2, a local target (1,0,1) is 1.41 from the centre (2,0,0) and fails, while
    // (1,0,2) is 2.24 away and passes. centre is written either way.
    return ZKNodeMath::length(ZKNodeMath::sub(centreMS, local)) > radius;
}

void ZKLocomotionUtils::initializeInfo(hkbBehaviorGraph const& graph, std::vector<hkbModifier*>& list)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
    {
        auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node);
        hkbModifier* modifier = wrapper ? wrapper->getModifier() : nullptr;
        bool const locomotion = dynamic_cast<ZKLocomotionModifier*>(modifier) != nullptr ||
                                dynamic_cast<ZKLocomotionModifierTwo*>(modifier) != nullptr;
        // Two wrappers may share a modifier; a duplicate entry would make getCurrentTurnRadius see
        // two active ones and fail.
        if (locomotion && std::find(list.begin(), list.end(), modifier) == list.end())
            list.push_back(modifier);
    }
}

bool ZKLocomotionUtils::getCurrentTurnRadius(hkReal& radius, std::vector<hkbModifier*> const& list)
{
    radius = 0.0f;
    hkReal found = -1.0f;
    bool seen = false;
    for (hkbModifier* entry : list)
    {
        hkReal r = 0.0f;
        if (auto const* first = dynamic_cast<ZKLocomotionModifier const*>(entry); first && first->isActive())
            r = first->getCurrentTurnRadius();
        else if (auto const* second = dynamic_cast<ZKLocomotionModifierTwo const*>(entry);
                 second && second->isActive())
            r = second->getCurrentTurnRadius();
        else
            continue;
        if (seen)
            return false;
        seen = true;
        found = r;
    }
    // Written as a negation so that a NaN radius is refused too; radius then stays 0.
    if (!(found > 0.0f))
        return false;
    radius = found;
    return true;
}
