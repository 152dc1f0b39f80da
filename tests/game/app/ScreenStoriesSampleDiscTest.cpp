// The sample disc's stories of the screens' moves: going into an exhibit shows the loading screen
// with the exhibit's hint and loads the exhibit, whose instance names its setting, with the story
// the screens asked for next; that story opens the exhibit as after the opening, and the hubs'
// stories close the loading screen and open their hub.
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "game/app/QXSaveGameSystem.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "game/setting/QXStoryStarter.h"
#include "logic/statemachine/IZKStoryManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The messages of the types asked for, with a copy of their maps (the test support's recorder of
// maps cannot share a build batch with this file's neighbours).
class StoryMessages : public ZKUListener
{
public:
    StoryMessages(IZKUMessageHandler& bus, std::initializer_list<unsigned int> types) : ZKUListener(bus)
    {
        for (unsigned int type : types)
            bus.subscribeToMessage(type, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        sent.emplace_back(message.getTypeId(), map != nullptr ? map->clonePropMap() : nullptr);
    }
    std::vector<std::pair<unsigned int, ZKURefCountedPtr<IZKPropertyMap>>> sent;
};

class ScreenStoriesSampleDiscTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadSlotZeroZoo(services);
        services.getStoryManager().initialize(ZKStringToken("ToolStartupGameStories"));
        bus.update();
    }

    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
};
} // namespace

TEST_F(ScreenStoriesSampleDiscTest, GoingIntoAnExhibitLoadsItBehindTheLoadingScreenWithTheExhibitStoryNext)
{
    StoryMessages sent(bus, {QXMessageTypes::ActivateLoadingScreen, QXMessageTypes::ShowLoadingHint,
                             QXMessageTypes::LoadSetting});
    QXStoryStarter(bus).transitionToExhibit(ZKStringToken("SampleExhibit"));
    bus.update();
    ASSERT_EQ(sent.sent.size(), 3u);
    EXPECT_EQ(sent.sent[0].first, QXMessageTypes::ActivateLoadingScreen);
    EXPECT_EQ(sent.sent[1].first, QXMessageTypes::ShowLoadingHint);
    EXPECT_EQ(sent.sent[1].second->getStringToken(kInstanceNameToken), ZKStringToken("SampleExhibit"));
    ASSERT_EQ(sent.sent[2].first, QXMessageTypes::LoadSetting);
    EXPECT_EQ(sent.sent[2].second->getStringToken(kInstanceNameToken), ZKStringToken("SampleExhibit"));
    EXPECT_EQ(sent.sent[2].second->getStringToken(kStoryIDToken), ZKStringToken("Exhibit"));
    EXPECT_EQ(std::ranges::count_if(start.writer.lines, [](std::string const& line)
                                    { return line.find("does not load") != std::string::npos; }),
              0);
}

TEST_F(ScreenStoriesSampleDiscTest, TheStoriesStartedOnArrivalOpenTheExhibitOrTheirHub)
{
    struct Case
    {
        char const* story;
        unsigned int opened;
    };
    for (Case const& c :
         {Case{"Exhibit", ZKAMsg::StartStory}, Case{"UIFamilyHub", QXMessageTypes::ActivateFamilyHubScreen},
          Case{"UIExhibitHub", QXMessageTypes::ActivateExhibitHubScreen},
          Case{"UITutorialHub", QXMessageTypes::ActivateTutorialHubScreen}})
    {
        StoryMessages sent(bus, {c.opened, ZKUIMessageVals::CloseGUI});
        services.getStoryManager().startStory(ZKStringToken(c.story));
        bus.update();
        std::vector<unsigned int> types;
        for (auto const& [type, map] : sent.sent)
            types.push_back(type);
        EXPECT_EQ(std::ranges::count(types, ZKUIMessageVals::CloseGUI), 1)
            << c.story << ": the loading screen";
        ASSERT_EQ(std::ranges::count(types, c.opened), 1) << c.story;
        if (c.opened == ZKAMsg::StartStory)
        {
            auto const story = std::ranges::find(
                sent.sent, c.opened, &std::pair<unsigned int, ZKURefCountedPtr<IZKPropertyMap>>::first);
            EXPECT_EQ(story->second->getStringToken(kStoryIDToken), ZKStringToken("SampleExhibitReady"));
        }
        services.getStoryManager().stopStory(ZKStringToken(c.story));
    }
}
