#include "animation/nodes/ZKPickBestGenerator.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeCloneMap.h"

ZKPickBestGenerator* ZKPickBestGenerator::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKPickBestGenerator();
    copy->setName(getName());
    ZKNodeReflection::copyAuthoredMembers(this, copy, ZKPickBestGeneratorClass);
    for (std::size_t i = 0; i < m_generators.size(); ++i)
        copy->m_generators.add(map.getClone(static_cast<hkbGenerator const*>(m_generators.get(i))));
    return copy;
}

void ZKPickBestGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                   hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(childOutputs);
    static_cast<void>(output);
    static_cast<void>(timeOffset);
}
