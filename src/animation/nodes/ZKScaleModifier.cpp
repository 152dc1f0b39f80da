#include "animation/nodes/ZKScaleModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"

ZKScaleModifier* ZKScaleModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKScaleModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKScaleModifierClass);
    return copy;
}

void ZKScaleModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    static_cast<void>(output);
}
