/*
 * Names the twenty blend spaces for the property traits. getEnumDesc() holds a single descriptor;
 * constructing it runs the specialised constructor, which adds one value and name pair for each
 * enumerator, and later calls return the same object.
 */
#include "property/keys/ZKBlendSpaceIDTypes.h"

using ZKBlendSpaceIDTypes::eBlendSpaces;

template <>
ZKUPropertyTraits<eBlendSpaces>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKBlendSpaceIDTypes;
    // The using directive above brings in the enumerators, since the file-level using declaration
    // names the type alone.
    addEnumValue({kNoTarget, "NoTarget"});
    addEnumValue({kKeepCurrentBlendSpace, "KeepCurrentBlendSpace"});
    addEnumValue({kDefaultBlendSpace, "DefaultBlendSpace"});
    addEnumValue({kDefaultHeadlookSpace, "DefaultHeadlookSpace"});
    addEnumValue({kStandHeadlookSpace, "StandHeadlookSpace"});
    addEnumValue({kSitHeadlookSpace, "SitHeadlookSpace"});
    addEnumValue({kLieHeadlookSpace, "LieHeadlookSpace"});
    addEnumValue({kStalkHeadlookSpace, "StalkHeadlookSpace"});
    addEnumValue({kAvatarHeadlookSpace, "AvatarHeadlookSpace"});
    addEnumValue({kAvatarMovementSpace, "AvatarMovementSpace"});
    addEnumValue({kWalkDirection, "WalkDirection"});
    addEnumValue({kWalkPosition, "WalkPosition"});
    addEnumValue({kRunDirection, "RunDirection"});
    addEnumValue({kRunPosition, "RunPosition"});
    addEnumValue({kRetreatDirection, "RetreatDirection"});
    addEnumValue({kStalkDirection, "StalkDirection"});
    addEnumValue({kStalkPosition, "StalkPosition"});
    addEnumValue({kSwatPosition, "SwatPosition"});
    addEnumValue({kPouncePosition, "PouncePosition"});
    addEnumValue({kPivotDirection, "PivotDirection"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eBlendSpaces>::getEnumDesc()
{
    // This is the qualified enum name written by hand, so renaming the enum does not update it.
    static ZKUPropertyEnumDescTyped const sDesc("ZKBlendSpaceIDTypes::eBlendSpaces");
    return sDesc;
}
