#pragma once
#include "core/string/ZKStringToken.h"

// The story names screens hand to the story starter as they change screens.
namespace QXGUIStoryIDs
{
extern ZKStringToken const ZooHub;
extern ZKStringToken const FamilyHub;
extern ZKStringToken const ExhibitHub;
extern ZKStringToken const MainMenu;
extern ZKStringToken const TutorialHub;
extern ZKStringToken const Achievements;
extern ZKStringToken const Photos;
extern ZKStringToken const LanguageSelection;
extern ZKStringToken const TransitionToZooHub;
extern ZKStringToken const ExitToZooHub;
extern ZKStringToken const ExitToFamilyHub;
extern ZKStringToken const ExitToExhibitHub;
extern ZKStringToken const ExitToTutorialHub;
} // namespace QXGUIStoryIDs
