#include "animation/nodes/ZKSampleGenerator2.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeCloneMap.h"

ZKSampleGenerator2* ZKSampleGenerator2::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKSampleGenerator2();
    copy->setName(getName());
    ZKNodeReflection::copyAuthoredMembers(this, copy, ZKSampleGenerator2Class);
    for (std::size_t i = 0; i < m_generator.size(); ++i)
        copy->m_generator.add(map.getClone(static_cast<hkbGenerator const*>(m_generator.get(i))));
    return copy;
}

void ZKSampleGenerator2::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                  hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(childOutputs);
    static_cast<void>(output);
    static_cast<void>(timeOffset);
}
