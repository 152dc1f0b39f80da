/*
 * Gives the eHeadlookTargets values their text names, in a table that getEnumDesc() builds once
 * and then shares.
 */
#include "property/keys/ZKHeadlookTargetTypes.h"

using ZKHeadlookTargetTypes::eHeadlookTargets;

template <>
ZKUPropertyTraits<eHeadlookTargets>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKHeadlookTargetTypes;
    // Nothing derives this list from the enum, so a new enumerator needs its own line here, with
    // the name written without the k.
    addEnumValue({kNoTarget, "NoTarget"});
    addEnumValue({kKeepCurrentTarget, "KeepCurrentTarget"});
    addEnumValue({kAvatar, "Avatar"});
    addEnumValue({kTiger, "Tiger"});
    addEnumValue({kLaserPointer, "LaserPointer"});
    addEnumValue({kBrush, "Brush"});
    addEnumValue({kBall, "Ball"});
    addEnumValue({kSteak, "Steak"});
    addEnumValue({kPlayerProxy, "PlayerProxy"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eHeadlookTargets>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKHeadlookTargetTypes::eHeadlookTargets");
    return sDesc;
}
