// The program's loading screen on the sample disc: once slot 0's zoo is there, asked for the
// exhibit's hint, it shows one of the exhibit's hints in the user's language, read from the disc's
// string tables.
#include "console/SC.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "flashkit/GFxMovieView.h"
#include "game/app/QXSaveGameSystem.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/QXUIManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Any hint of the set is accepted, because the test does not fix which of the exhibit's hints is
// picked.
struct HintLanguage
{
    u8 language;
    std::set<std::u16string> hints;
};

TEST(LoadingScreenSampleDiscTest, TheExhibitsHintIsShownInTheUsersLanguage)
{
    HintLanguage const languages[] = {
        {SC_LANG_ENGLISH,
         {u"Your animals love a visit: click on them to say hello.", u"A brushed coat makes a happy animal.",
          u"Fresh water keeps every animal lively.", u"Tired animals look for their bed."}},
        {SC_LANG_GERMAN,
         {u"Deine Tiere mögen Besuch: klicke sie an, um Hallo zu sagen.",
          u"Ein gebürstetes Fell macht ein glückliches Tier.", u"Frisches Wasser hält jedes Tier munter.",
          u"Müde Tiere suchen ihr Bett."}},
    };
    for (HintLanguage const& language : languages)
    {
        // Each language gets a program of its own, and the language is set before the service
        // layer is built, so that it starts up in that language.
        SampleDiscServices start;
        SCStandInSetLanguage(language.language);
        {
            QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
            ASSERT_NE(services.getUIManager(), nullptr);
            // The cast gives null both for a missing layout and for one that is not a Flash movie,
            // so the one check below covers both.
            auto* const screen = dynamic_cast<ZKFlashMovieLayout*>(
                services.getUIManager()->getGUIManager()->findUILayoutByName(ZKStringToken("LoadingScreen")));
            ASSERT_NE(screen, nullptr);
            loadSlotZeroZoo(services);
            IZKUMessageHandler& bus = services.getMessageHandler();
            bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateLoadingScreen));
            ZKURefCountedPtr<IZKPropertyMap> const request(
                ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            // The request names the setting whose hint is wanted; the screen is activated before
            // it is sent.
            request->setProperty(kInstanceNameToken, ZKStringToken("SampleExhibit"), kAllocBucketGeneral);
            bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ShowLoadingHint, request));

            ASSERT_TRUE(screen->isVisible());
            std::u16string hint;
            ASSERT_TRUE(screen->getMovieView()->GetText("hint", hint));
            // The comparison uses the full UTF-16 text. Only the failure message cuts each unit
            // down to a char, and the language is cast to int because a u8 would print as a
            // character.
            EXPECT_TRUE(language.hints.contains(hint)) << "language " << int(language.language) << ": "
                                                       << std::string(hint.begin(), hint.end());
        }
        // The inner scope has already destroyed the services, so the language goes back to English
        // with no program running.
        SCStandInSetLanguage(SC_LANG_ENGLISH);
    }
}
} // namespace
