#include "animation/nodes/ZKScaleModifierUtils.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKScaleModifier.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbNodeClasses.h"
#include "behaviour/hkbUtils.h"

#include <vector>

ZKScaleModifier* ZKScaleModifierUtils::createZKScaleModifier(hkReal scale)
{
    auto* modifier = new ZKScaleModifier();
    modifier->setName("zkScaleModifier");
    modifier->m_scale = scale;
    return modifier;
}

ZKScaleModifier* ZKScaleModifierUtils::addZKScaleModifierToBehavior(hkbBehaviorGraph* graph, hkReal scale,
                                                                    bool leaveGraph)
{
    if (!graph || !graph->getRootGenerator())
        return nullptr;
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
    ZKScaleModifier* modifier = nullptr;
    for (hkbGenerator* node : nodes)
        if (auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node))
            if (ZKCommonUtils::getInstanceClass(&hkbModifierClass, wrapper->getModifier()) ==
                &ZKScaleModifierClass)
                modifier = static_cast<ZKScaleModifier*>(wrapper->getModifier());
    // A modifier the graph has already scales every pose that passes it: wrapping the root in it as well
    // would scale those poses twice.
    if (modifier)
    {
        modifier->m_scale = scale;
        return modifier;
    }
    modifier = createZKScaleModifier(scale);
    if (leaveGraph)
        return modifier;
    auto* root = new hkbModifierGenerator(graph->getRootGenerator(), modifier);
    graph->setRootGenerator(root);
    root->removeReference();
    modifier->removeReference();
    return modifier;
}
