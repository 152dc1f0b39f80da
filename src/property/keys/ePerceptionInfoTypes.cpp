/*
 * Builds the table of perception kinds and hands out its single instance. Its 31 entries are not
 * in value order, so position and value must be kept apart: the look-ups scan for a name or value,
 * and position decides only the fallbacks.
 */
#include "property/keys/ePerceptionInfoTypes.h"

// Unlike the other enumerations here, the names keep the full enumerator text with its prefix. A
// file has to write "ePerceptionInfo_Food"; plain "Food" matches nothing and is reported as
// unknown.
template <>
ZKUPropertyTraits<ePerceptionInfoTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // The first entry and so the binary fallback: an unknown name there is read as 0, an incoming
    // object, and not as ePerceptionInfo_None.
    addEnumValue({ePerceptionInfo_IncomingObject, "ePerceptionInfo_IncomingObject"});
    // Value 3 at index 1, where the order first departs from the values. getEnumValue(3) gives
    // SoftTouchWorld, whose value is 5, while findEntryFromEnumValue(3) gives Food.
    addEnumValue({ePerceptionInfo_Food, "ePerceptionInfo_Food"});
    addEnumValue({ePerceptionInfo_HardTouchWorld, "ePerceptionInfo_HardTouchWorld"});
    addEnumValue({ePerceptionInfo_SoftTouchWorld, "ePerceptionInfo_SoftTouchWorld"});
    addEnumValue({ePerceptionInfo_ScaryToy, "ePerceptionInfo_ScaryToy"});
    addEnumValue({ePerceptionInfo_Toy, "ePerceptionInfo_Toy"});
    addEnumValue({ePerceptionInfo_Social, "ePerceptionInfo_Social"});
    addEnumValue({ePerceptionInfo_Ambient, "ePerceptionInfo_Ambient"});
    addEnumValue({ePerceptionInfo_Cursor, "ePerceptionInfo_Cursor"});
    addEnumValue({ePerceptionInfo_Animal, "ePerceptionInfo_Animal"});
    addEnumValue({ePerceptionInfo_FleePoint, "ePerceptionInfo_FleePoint"});
    addEnumValue({ePerceptionInfo_RetreatPoint, "ePerceptionInfo_RetreatPoint"});
    addEnumValue({ePerceptionInfo_HidePoint, "ePerceptionInfo_HidePoint"});
    addEnumValue({ePerceptionInfo_GrazePoint, "ePerceptionInfo_GrazePoint"});
    addEnumValue({ePerceptionInfo_DrinkPoint, "ePerceptionInfo_DrinkPoint"});
    addEnumValue({ePerceptionInfo_SleepPoint, "ePerceptionInfo_SleepPoint"});
    addEnumValue({ePerceptionInfo_SitPoint, "ePerceptionInfo_SitPoint"});
    addEnumValue({ePerceptionInfo_PerformancePoint, "ePerceptionInfo_PerformancePoint"});
    addEnumValue({ePerceptionInfo_PacePoint, "ePerceptionInfo_PacePoint"});
    addEnumValue({ePerceptionInfo_PoopPoint, "ePerceptionInfo_PoopPoint"});
    addEnumValue({ePerceptionInfo_NeedSatisfyingAmbient, "ePerceptionInfo_NeedSatisfyingAmbient"});
    // From Toy to NeedSatisfyingAmbient the index is the value minus one; that ends here, with
    // Player at index 21 and value 23.
    addEnumValue({ePerceptionInfo_Player, "ePerceptionInfo_Player"});
    addEnumValue({ePerceptionInfo_MoveTarget, "ePerceptionInfo_MoveTarget"});
    addEnumValue({ePerceptionInfo_AttentionTarget, "ePerceptionInfo_AttentionTarget"});
    addEnumValue({ePerceptionInfo_PointOfInterest, "ePerceptionInfo_PointOfInterest"});
    addEnumValue({ePerceptionInfo_LocomotionStartPoint, "ePerceptionInfo_LocomotionStartPoint"});
    addEnumValue({ePerceptionInfo_Self, "ePerceptionInfo_Self"});
    addEnumValue({ePerceptionInfo_Camera, "ePerceptionInfo_Camera"});
    // Value 4, yet at index 28, close to the end of the list. Sorting the entries by value would
    // leave name look-ups unchanged but would alter what getEnumValue returns for an index.
    addEnumValue({ePerceptionInfo_PlayerTarget, "ePerceptionInfo_PlayerTarget"});
    addEnumValue({ePerceptionInfo_NearestPerformancePoint, "ePerceptionInfo_NearestPerformancePoint"});
    // Kept last so that an unknown name in an XML file is read as 31 (None). Add new entries above
    // this line, or the new one becomes what misspelt names turn into.
    addEnumValue({ePerceptionInfo_None, "ePerceptionInfo_None"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ePerceptionInfoTypes>::getEnumDesc()
{
    // The constructor runs on the first call only, so the 31 entries are added once; the const
    // object offers no way to add more afterwards.
    static ZKUPropertyEnumDescTyped const sDesc("ePerceptionInfoTypes");
    return sDesc;
}
