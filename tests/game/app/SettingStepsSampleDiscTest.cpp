// Steps of a setting change on the baked sample disc, through the program's own services: the
// wait for a setting's packfile, the setting's own string tables, and the input root's reset when
// a load completes.
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityTracker.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SettingSampleDiscManager.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/QXUIManager.h"
#include "game/setting/IZKSetting.h"
#include "game/tools/QXInputInitializer.h"
#include "logic/statemachine/IZKStoryManager.h"
#include "support/SteppedClock.h"
#include "ui/IZKGUIManager.h"
#include "ui/IZKUITextLocalizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// The text a loc id translates to through the GUI manager's localiser; empty when no table has it.
std::u16string settingStepsText(QXServiceLayer& services, char16_t const* id)
{
    // The id is wrapped for the localiser, so UI_EMPTY_SLOT is asked for as {id:UI_EMPTY_SLOT}.
    // The UI manager is used unchecked, so a caller has to make sure that it exists.
    ZKUnicodeString out;
    services.getUIManager()->getGUIManager()->getLocalizedStringManager()->translateText(
        ZKUnicodeString((std::u16string(u"{id:") + id + u"}").c_str()), out);
    return out.c_str();
}
} // namespace

// State 13 is the wait: the sample exhibit, loaded without a packfile, goes from 12 straight to
// 14, while this setting passes through 13.
TEST(SettingStepsSampleDiscTest, AChangeWaitsForTheSettingsPackfileBeforeThePlaceIsBuilt)
{
    // The clock is declared first so that it is in place before the services are built and goes
    // away after them.
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    SettingSampleDiscManager setting(services);
    // Listening starts before the first request and lasts over both changes, so the list of types
    // keeps growing.
    HeardMessages bundles(services.getMessageHandler(),
                          {QXMessageTypes::SettingBundleLoaded, ZKAMsg::RemoveResourceBundle});
    services.getMessageHandler().dispatchMessage(ZKUnicodeStringTokenMessage(
        QXMessageTypes::LoadSettingWithNoStory, u"Config/Exhibit/SamplePackfileSetting.xml"));
    // The run ends early once the state is 0; reaching the limit leaves another state, which the
    // next assertion catches.
    std::map<int, int> const frames = setting.run(400);
    ASSERT_EQ(setting.manager.getState(), 0);
    EXPECT_EQ(setting.manager.getStatesStepped(), "1 2 3 4 5 6 7 8 9 11 12 13 14 15 16 17 18 19 20 0");
    // A frame is counted under the state it begins in. The map is const, so at() is used, and it
    // throws if state 13 was never seen.
    EXPECT_GE(frames.at(13), 1) << "the package loads over frames of its own";
    // No removal may be heard yet, as the setting that uses the package is still in place.
    EXPECT_EQ(bundles.types, std::vector<unsigned int>{QXMessageTypes::SettingBundleLoaded});
    EXPECT_TRUE(setting.manager.hasSetting());

    // The next change lets the package go.
    ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
    services.getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit));
    setting.run(400);
    ASSERT_EQ(setting.manager.getState(), 0);
    EXPECT_EQ(bundles.types,
              (std::vector<unsigned int>{QXMessageTypes::SettingBundleLoaded, ZKAMsg::RemoveResourceBundle}));
}

// The same id is looked up before, during and after the exhibit's stay, so the text is shown to
// come and go with it.
TEST(SettingStepsSampleDiscTest, TheExhibitsOwnTextsResolveOnlyWhileItIsLoaded)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getUIManager(), nullptr);
    SettingSampleDiscManager setting(services);
    // Were the text known already, finding it after the load would prove nothing about the load.
    EXPECT_EQ(settingStepsText(services, u"EXHIBIT_SAMPLE_NAME"), u"");

    startStoriesAndChooseSlotZero(services, "FastIntroGameStories");
    setting.run(200);
    ASSERT_EQ(setting.manager.getState(), 0);
    EXPECT_EQ(settingStepsText(services, u"EXHIBIT_SAMPLE_NAME"), u"Tapir Meadow");
    std::u16string const emptySlot = settingStepsText(services, u"UI_EMPTY_SLOT");
    // Without this, two empty texts would count as equal in the last check.
    EXPECT_FALSE(emptySlot.empty());

    ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
    services.getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit));
    setting.run(400);
    ASSERT_EQ(setting.manager.getState(), 0);
    EXPECT_EQ(settingStepsText(services, u"EXHIBIT_SAMPLE_NAME"), u"");
    EXPECT_EQ(settingStepsText(services, u"UI_EMPTY_SLOT"), emptySlot) << "the menu's own table stays";
}

TEST(SettingStepsSampleDiscTest, ACompletedLoadResetsTheEntityTheInputRootTracks)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    SettingSampleDiscManager setting(services);
    // The reference is taken before the change and read after it, so both looks are at the same
    // tracker.
    ZKEntityTracker& carried = services.getInputInitializer().getEntityTracker(0);
    startStoriesAndChooseSlotZero(services, "FastIntroGameStories");
    // The pointer takes up the ball just before the exhibit's load completes.
    setting.run(200, [&](int state, std::function<void()> const& update) {
        // State 20 is the last before 0, and the state is read before the update, so the ball is
        // set just ahead of the completing step. The validity check keeps a longer stay in state
        // 20 from setting it again.
        if (state == 20 && !carried.getEntity().isValid())
        {
            ZKEntityHandle ball = setting.manager.getSetting()->getEntityManager()->getEntity(ZKStringToken("ToyBall"));
            carried.setEntity(ball.operator->());
            // A failure here leaves only the lambda and skips the update. Without this check, a
            // tracker that never took the ball would pass the final expectation too.
            ASSERT_TRUE(carried.getEntity().isValid());
        }
        // When given a step, run leaves the updating to it; without this call the state would
        // never advance.
        update();
    });
    ASSERT_EQ(setting.manager.getState(), 0);
    EXPECT_FALSE(carried.getEntity().isValid());
}
