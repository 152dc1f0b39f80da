#include "animation/nodes/ZKRagdollSpeedTrigger.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"

ZKRagdollSpeedTrigger* ZKRagdollSpeedTrigger::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKRagdollSpeedTrigger();
    ZKNodeReflection::copySettings(*this, *copy, ZKRagdollSpeedTriggerClass);
    return copy;
}

void ZKRagdollSpeedTrigger::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    static_cast<void>(output);
}
