#pragma once

// The numbers the screen flow runs on: events raised by screens, actions the machine hands back to
// the screen that raised the event, and the contexts screens read to adapt their content.
namespace QXGUITransitionEvents
{
enum QXGUITransitionEventTypesEnum : int
{
    kBack = 0,
    kRewardDismissed = 1,
    kSavedZooOrItemChosen = 2,
    kUnused = 3,
    kNewZooOrItem = 4,
    kEdit = 5,
    kTemplatesSelected = 6,
    kEditorExitedEditing = 7,
    kEditorExitedNew = 8,
    kZooMap = 9,
    kExitFromExhibit = 10,
    kAwards = 11,
    kPhotos = 12,
    kStats = 13,
    kGallery = 14,
    kPlay = 15,
    kExhibit = 16,
    kNursery = 17,
    kView = 18,
    kInfo = 19,
    kTutorial = 20,
};
}

namespace QXGUITransitionActions
{
enum QXGUITransitionActionTypesEnum : int
{
    kNoTransition = 0,
    kStay = 1,
    kToMainMenu = 2,
    kToZooHub = 3,
    kToFamilyHub = 4,
    kToExhibitHub = 5,
    kToAnimalGallery = 6,
    kToAnimalInfo = 7,
    kToAnimalEditor = 8,
    kToCardScreen = 9,
    kToAwards = 10,
    kToPhotoGallery = 11,
    kToZooStats = 12,
    kBackIntoExhibit = 13,
    kShowFamilyReward = 14,
    kToTutorialHub = 15,
    kTryTutorialHub = 16,
    kShowHintScreen = 17,
};
}

namespace QXGUIStateContexts
{
enum QXGUIStateContextTypesEnum : int
{
    kDefault = 0,
    kNoState = 1,
    kFirstZooVisit = 2,
    kExhibitPlay = 3,
    kAwards = 4,
    kBrowseFamily = 6,
    kBaby = 7,
    kCheckTutorial = 8,
    kHintToTutorial = 9,
};
}
