/*
 * Walks a behaviour graph leaf first to find nodes of interest by their exact reflected class.
 * Sample position generators are sampled and gathered into a caller's list, which the takeoff
 * query later searches by name, so gathering has to come first. The climb modifier is found
 * through the generators that wrap modifiers. The results are raw pointers to the graph's own
 * nodes.
 */
#include "animation/nodes/ZKCollectAndSampleUtils.h"

#include "animation/nodes/ZKClimbSurfaceModifier.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKSamplePositionGenerator.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbNodeClasses.h"
#include "behaviour/hkbUtils.h"

#include <algorithm>

void ZKCollectAndSampleUtils::collectAndSample(hkbBehaviorGraph* graph, hkbContext const& context, hkReal scale,
                                               std::vector<ZKSamplePositionGenerator*>& out)
{
    if (!graph)
        return;
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
    {
        // Exact class match makes the static_cast below valid. An object unknown to the registry
        // reads as hkbGeneratorClass and is skipped.
        if (ZKCommonUtils::getInstanceClass(&hkbGeneratorClass, node) != &ZKSamplePositionGeneratorClass)
            continue;
        auto* generator = static_cast<ZKSamplePositionGenerator*>(node);
        // The list may already hold entries from earlier calls. On a shared name the first one
        // stays, and the later node is neither sampled nor added.
        bool const known = std::any_of(out.begin(), out.end(), [&](ZKSamplePositionGenerator const* listed)
                                       { return listed->getName() == generator->getName(); });
        if (known)
            continue;
        generator->generateSamplesAsRequired(context, scale);
        out.push_back(generator);
    }
}

bool ZKCollectAndSampleUtils::getTakeoffPoint(std::vector<ZKSamplePositionGenerator*> const& generators,
                                              std::string const& name, hkVector4 const& landingPoint,
                                              hkVector4 const& direction, hkVector4& out)
{
    auto const found = std::find_if(generators.begin(), generators.end(),
                                    [&](ZKSamplePositionGenerator const* g) { return g->getName() == name; });
    if (found == generators.end())
        return false;
    hkVector4 reach;
    (*found)->getMaxRange(reach);
    // Only the length of direction is normalized away, not its height. With landing point (0, 0,
    // 10), direction (0, 0, 2) and a reach of 3, the takeoff point is (0, 0, 7).
    out = ZKNodeMath::sub(landingPoint, ZKNodeMath::mul(ZKNodeMath::normalized(direction), reach.z));
    return true;
}

void ZKCollectAndSampleUtils::collectClimbModifier(hkbBehaviorGraph* graph, ZKClimbSurfaceModifier** out)
{
    *out = nullptr;
    if (!graph)
        return;
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
    {
        // Modifiers are not generators, so they are reached through their wrapper. Only the
        // modifier held directly is tested; one nested inside another modifier is not searched
        // for.
        auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node);
        hkbModifier* modifier = wrapper ? wrapper->getModifier() : nullptr;
        if (modifier && ZKCommonUtils::getInstanceClass(&hkbModifierClass, modifier) == &ZKClimbSurfaceModifierClass)
        {
            *out = static_cast<ZKClimbSurfaceModifier*>(modifier);
            return;
        }
    }
}
