#include "animation/nodes/ZKSpeedMatchingModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"

ZKSpeedMatchingModifier* ZKSpeedMatchingModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKSpeedMatchingModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKSpeedMatchingModifierClass);
    return copy;
}

void ZKSpeedMatchingModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    static_cast<void>(output);
}
