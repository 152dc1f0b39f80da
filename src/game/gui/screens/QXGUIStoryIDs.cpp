/*
 * Gives the story names their one definition; the extern declarations in the included header give
 * these const objects external linkage, since a namespace-scope const would otherwise be private
 * to this file and other files could not link to it.
 */
#include "game/gui/screens/QXGUIStoryIDs.h"

namespace QXGUIStoryIDs
{
ZKStringToken const ZooHub("UIZooHub");
ZKStringToken const FamilyHub("UIFamilyHub");
ZKStringToken const ExhibitHub("UIExhibitHub");
ZKStringToken const MainMenu("MainMenu");
ZKStringToken const TutorialHub("UITutorialHub");
ZKStringToken const Achievements("ViewAchievements");
ZKStringToken const Photos("UIPhotoGallery");
ZKStringToken const LanguageSelection("UILanguageSelection");
ZKStringToken const TransitionToZooHub("TransitionToZooHub");
ZKStringToken const ExitToZooHub("ExitToZooHub");
ZKStringToken const ExitToFamilyHub("ExitToFamilyHub");
ZKStringToken const ExitToExhibitHub("ExitToExhibitHub");
ZKStringToken const ExitToTutorialHub("ExitToTutorialHub");
} // namespace QXGUIStoryIDs
