/*
 * Fixes the number of each screen-flow state and declares the two trait members that
 * QXGUIStateIDs.cpp defines for the enumeration.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The states of the game's screen flow.
namespace QXGUIStateIDs
{
// The values are written out and run from 0 to 37 without a gap; a new state also needs its
// addEnumValue line to have a name.
enum QXGUIStateIDTypesEnum : int
{
    // Zero, so a value-initialised state is this one.
    kNullState = 0,
    kMainMenu = 1,
    kZooHubFirst = 2,
    kZooHub = 3,
    kAwardsZoo = 4,
    kPhotos = 5,
    kZooStats = 6,
    kFamilyHub = 7,
    kEditorFamilyHub = 8,
    kFernwoldFamilyHub = 9,
    kTutorialHubZoo = 10,
    kAwardsFamily = 11,
    kInfoBrowse = 12,
    kEditorBrowse = 13,
    kFernwoldBrowse = 14,
    kGalleryBrowse = 15,
    kExhibitHubAdult = 16,
    kInfoHubAdult = 17,
    kEditorHubAdult = 18,
    kFernwoldHubAdult = 19,
    kGalleryAdult = 20,
    kEditorGalleryAdult = 21,
    kFernwoldGalleryAdult = 22,
    kExhibitHubBaby = 23,
    kInfoHubBaby = 24,
    kEditorHubBaby = 25,
    kFernwoldHubBaby = 26,
    kGalleryBaby = 27,
    kEditorGalleryBaby = 28,
    kFernwoldGalleryBaby = 29,
    kCheckTutorialViewedAdult = 30,
    kTutorialHubAdult = 31,
    kExhibitPlayAdult = 32,
    kCheckTutorialViewedBaby = 33,
    kTutorialHubBaby = 34,
    kExhibitPlayBaby = 35,
    kHintToTutorialAdult = 36,
    kHintToTutorialBaby = 37,
};
}

// Explicit specialisations have to be declared before a use would instantiate the general
// template, so code using these traits includes this header.
template <>
ZKUPropertyTraits<QXGUIStateIDs::QXGUIStateIDTypesEnum>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<QXGUIStateIDs::QXGUIStateIDTypesEnum>::getEnumDesc();
