/*
 * Gives the eMovementModes values their text names: the constructor fills the descriptor, and
 * getEnumDesc() builds it once and returns it by reference.
 */
#include "property/keys/ZKMovementModeTypes.h"

using ZKMovementModeTypes::eMovementModes;

template <>
ZKUPropertyTraits<eMovementModes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKMovementModeTypes;
    addEnumValue({kNoMovementMode, "NoMovementMode"});
    addEnumValue({kKeepCurrentMovementMode, "KeepCurrentMovementMode"});
    addEnumValue({kAdvance, "Advance"});
    addEnumValue({kStationaryAlign, "StationaryAlign"});
    addEnumValue({kAdvanceOrientToAlignTarget, "AdvanceOrientToAlignTarget"});
    // OrientTo and OrientAs are different modes, 5 and 6, whose names differ by two letters; check
    // the enumerator and the text together when editing.
    addEnumValue({kDockOrientToAlignTarget, "DockOrientToAlignTarget"});
    addEnumValue({kDockOrientAsAlignTarget, "DockOrientAsAlignTarget"});
    addEnumValue({kDockWithOffsetAlignToMoveTarget, "DockWithOffsetAlignToMoveTarget"});
    addEnumValue({kMoveToTarget, "MoveToTarget"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eMovementModes>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKMovementModeTypes::eMovementModes");
    return sDesc;
}
