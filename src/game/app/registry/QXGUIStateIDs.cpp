/*
 * Supplies the names of the screen-flow states to the property system. The first call of
 * getEnumDesc builds a single descriptor, whose constructor records a value and a name for each of
 * the 38 states, and later calls return that same object.
 */
#include "game/app/registry/QXGUIStateIDs.h"

using QXGUIStateIDs::QXGUIStateIDTypesEnum;

// Runs once, from the static in getEnumDesc. The base class takes the enumeration's name, then the
// body adds the entries in value order, 0 to 37. A state added to the enumeration has no name here
// until it gets its own line.
template <>
ZKUPropertyTraits<QXGUIStateIDTypesEnum>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace QXGUIStateIDs;
    // Each text is the enumerator without its leading k, so kNullState, value 0, is entered as
    // "NullState". The text is a separate literal, and renaming the enumerator does not change it.
    addEnumValue({kNullState, "NullState"});
    addEnumValue({kMainMenu, "MainMenu"});
    addEnumValue({kZooHubFirst, "ZooHubFirst"});
    addEnumValue({kZooHub, "ZooHub"});
    addEnumValue({kAwardsZoo, "AwardsZoo"});
    addEnumValue({kPhotos, "Photos"});
    addEnumValue({kZooStats, "ZooStats"});
    addEnumValue({kFamilyHub, "FamilyHub"});
    addEnumValue({kEditorFamilyHub, "EditorFamilyHub"});
    addEnumValue({kFernwoldFamilyHub, "FernwoldFamilyHub"});
    addEnumValue({kTutorialHubZoo, "TutorialHubZoo"});
    addEnumValue({kAwardsFamily, "AwardsFamily"});
    addEnumValue({kInfoBrowse, "InfoBrowse"});
    addEnumValue({kEditorBrowse, "EditorBrowse"});
    addEnumValue({kFernwoldBrowse, "FernwoldBrowse"});
    addEnumValue({kGalleryBrowse, "GalleryBrowse"});
    addEnumValue({kExhibitHubAdult, "ExhibitHubAdult"});
    addEnumValue({kInfoHubAdult, "InfoHubAdult"});
    addEnumValue({kEditorHubAdult, "EditorHubAdult"});
    addEnumValue({kFernwoldHubAdult, "FernwoldHubAdult"});
    addEnumValue({kGalleryAdult, "GalleryAdult"});
    addEnumValue({kEditorGalleryAdult, "EditorGalleryAdult"});
    addEnumValue({kFernwoldGalleryAdult, "FernwoldGalleryAdult"});
    addEnumValue({kExhibitHubBaby, "ExhibitHubBaby"});
    addEnumValue({kInfoHubBaby, "InfoHubBaby"});
    addEnumValue({kEditorHubBaby, "EditorHubBaby"});
    addEnumValue({kFernwoldHubBaby, "FernwoldHubBaby"});
    addEnumValue({kGalleryBaby, "GalleryBaby"});
    addEnumValue({kEditorGalleryBaby, "EditorGalleryBaby"});
    addEnumValue({kFernwoldGalleryBaby, "FernwoldGalleryBaby"});
    addEnumValue({kCheckTutorialViewedAdult, "CheckTutorialViewedAdult"});
    addEnumValue({kTutorialHubAdult, "TutorialHubAdult"});
    addEnumValue({kExhibitPlayAdult, "ExhibitPlayAdult"});
    addEnumValue({kCheckTutorialViewedBaby, "CheckTutorialViewedBaby"});
    addEnumValue({kTutorialHubBaby, "TutorialHubBaby"});
    addEnumValue({kExhibitPlayBaby, "ExhibitPlayBaby"});
    addEnumValue({kHintToTutorialAdult, "HintToTutorialAdult"});
    addEnumValue({kHintToTutorialBaby, "HintToTutorialBaby"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<QXGUIStateIDTypesEnum>::getEnumDesc()
{
    // A function-local static is built on the first call, so a static initialiser in another unit
    // can call this without depending on the order of units.
    static ZKUPropertyEnumDescTyped const sDesc("QXGUIStateIDs::QXGUIStateIDTypesEnum");
    return sDesc;
}
