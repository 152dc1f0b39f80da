/*
 * Defines the perception kinds and declares the specialisations of their name table. The numbers
 * here and the order of the entries in the source are independent of each other, so a change to
 * one does not carry over to the other.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The kinds of thing an animal perceives. Files list them out of value order; there is no value 30.
enum ePerceptionInfoTypes : int
{
    ePerceptionInfo_IncomingObject = 0,
    ePerceptionInfo_HardTouchWorld = 1,
    ePerceptionInfo_ScaryToy = 2,
    ePerceptionInfo_Food = 3,
    // Not next to its relatives: the player itself is 23, and the other targets are 25 and 26. A
    // range test on the values would therefore miss this one.
    ePerceptionInfo_PlayerTarget = 4,
    ePerceptionInfo_SoftTouchWorld = 5,
    ePerceptionInfo_Toy = 6,
    ePerceptionInfo_Social = 7,
    ePerceptionInfo_Ambient = 8,
    ePerceptionInfo_Cursor = 9,
    ePerceptionInfo_Animal = 10,
    ePerceptionInfo_FleePoint = 11,
    ePerceptionInfo_RetreatPoint = 12,
    ePerceptionInfo_HidePoint = 13,
    ePerceptionInfo_GrazePoint = 14,
    ePerceptionInfo_DrinkPoint = 15,
    ePerceptionInfo_SleepPoint = 16,
    ePerceptionInfo_SitPoint = 17,
    ePerceptionInfo_PerformancePoint = 18,
    ePerceptionInfo_PacePoint = 19,
    ePerceptionInfo_PoopPoint = 20,
    ePerceptionInfo_NeedSatisfyingAmbient = 21,
    ePerceptionInfo_NearestPerformancePoint = 22,
    ePerceptionInfo_Player = 23,
    ePerceptionInfo_PointOfInterest = 24,
    ePerceptionInfo_MoveTarget = 25,
    ePerceptionInfo_AttentionTarget = 26,
    ePerceptionInfo_LocomotionStartPoint = 27,
    ePerceptionInfo_Self = 28,
    ePerceptionInfo_Camera = 29,
    // With 30 left out, the 31 kinds reach up to 31, so an array indexed by value needs 32 slots,
    // one more than getNumEnumValues() returns. None is not 0 here: a zeroed field reads as
    // IncomingObject, so set this value explicitly to mean no perception.
    ePerceptionInfo_None = 31,
};

// Both specialisations are declared here and defined once in the source; using the description
// without these declarations in view breaks the language's rule on explicit specialisations.
template <>
ZKUPropertyTraits<ePerceptionInfoTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ePerceptionInfoTypes>::getEnumDesc();
