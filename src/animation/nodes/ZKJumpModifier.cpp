#include "animation/nodes/ZKJumpModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"

ZKJumpModifier* ZKJumpModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKJumpModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKJumpModifierClass);
    return copy;
}

void ZKJumpModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    static_cast<void>(output);
}
