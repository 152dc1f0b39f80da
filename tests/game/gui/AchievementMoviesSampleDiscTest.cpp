// The achievement banner and the awards screen on the sample disc, driven by the program's own
// screens: the first-hearts achievement shows its banner with its title from the string table, and
// the awards screen lists the categories, then a category's achievements, then one achievement's
// page, each a click on the row before. Every command the screens send is one their movies know.
#include "core/message/ZKAMsg.h"
#include "flashkit/GFxEvent.h"
#include "flashkit/GFxMovieRoot.h"
#include "flashkit/GFxMovieView.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/MovieTestSupport.h"
#include "game/gui/QXUIManager.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class AchievementMoviesSampleDiscTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(services.getUIManager(), nullptr);
        loadSlotZeroZoo(services);
    }
    IZKGUIManager& gui() const { return *services.getUIManager()->getGUIManager(); }
    GFxMovieView& movie(char const* layout) const { return layoutMovie(gui(), layout); }
    static std::string text(GFxMovieView const& view, char const* path) { return movieText(view, path); }
    void click(GFxMovieView& view, float x, float y)
    {
        clickMovie(view, x, y);
        bus.update();
    }
    std::vector<std::string> movieReports() const { return ::movieReports(start.writer.lines); }

    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
};
} // namespace

TEST_F(AchievementMoviesSampleDiscTest, TheFirstHeartsBannerShowsItsTitleAndItsAwards)
{
    std::vector<std::string> const& built = services.getListenerManager()->getBuiltSteps();
    for (char const* step : {"QXGUIAchievementNotificationListener", "QXGUIAchievementBrowserListener",
                             "QXGUIMagicMomentsListener"})
        EXPECT_EQ(std::ranges::count(built, step), 1) << step;
    bus.dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, ZKStringToken("AchievementPopups")));
    GFxMovieView& banner = movie("AchievementPopups");
    EXPECT_FALSE(banner.GetVisible("banner"));
    HeardMessages awards(bus, {QXMessageTypes::EarnedStars, ZKAMsg::EarnedTokens});
    ZKURefCountedPtr<IZKPropertyMap> const completed =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    completed->setProperty(kTaskIDToken, ZKIdentifier(ZKStringToken("SampleFirstHearts")),
                           kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, completed));
    EXPECT_EQ(awards.types, (std::vector<unsigned int>{QXMessageTypes::EarnedStars, ZKAMsg::EarnedTokens}));
    EXPECT_TRUE(banner.GetVisible("banner"));
    EXPECT_EQ(text(banner, "banner.title"), "First hearts");
    EXPECT_EQ(text(banner, "banner.heading"), "Award earned!");
    auto const* const root = dynamic_cast<GFxMovieRoot const*>(&banner);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetInvokeCount("showAchievementPopup"), 1u);
    for (int frame = 0; frame < 160; ++frame)
        banner.Advance(1.0f / 30.0f);
    EXPECT_FALSE(banner.GetVisible("banner")) << "the banner goes after five seconds";
    EXPECT_TRUE(movieReports().empty()) << movieReports().front();
}

TEST_F(AchievementMoviesSampleDiscTest, TheAwardsScreenLeadsFromTheCategoriesToAnAchievementsPage)
{
    ZKURefCountedPtr<IZKPropertyMap> const none =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ActivateAchievementCategoryScreen, none));
    GFxMovieView& view = movie("AchievementBrowserScreen");
    EXPECT_TRUE(view.GetVisible("page.0"));
    EXPECT_EQ(text(view, "page.0.row0.title"), "Zookeeping");
    EXPECT_EQ(text(view, "page.0.row0.count"), "0 / 1");
    EXPECT_EQ(text(view, "page.0.row11.title"), "Strong-hoofed animals")
        << "the families follow, the tapirs last";

    click(view, 320, 96 + 12);
    EXPECT_TRUE(view.GetVisible("page.1"));
    EXPECT_EQ(text(view, "completion"), "0 / 1");
    EXPECT_EQ(text(view, "page.1.row0.title"), "First hearts");
    EXPECT_FALSE(view.GetVisible("page.1.row1"));

    click(view, 320, 100 + 30);
    EXPECT_TRUE(view.GetVisible("page.2"));
    EXPECT_EQ(text(view, "page.2.title"), "First hearts");
    EXPECT_EQ(text(view, "page.2.description"), "Earn three hearts from your animals.");
    EXPECT_EQ(text(view, "page.2.position"), "1 / 1");
    EXPECT_TRUE(view.GetVisible("page.2.state.false")) << "not earned in a new zoo";
    HeardMessages exits(bus, {QXMessageTypes::ExitAchievementBrowserScreen});
    click(view, 540, 440);
    EXPECT_EQ(exits.types.size(), 1u);
    EXPECT_TRUE(movieReports().empty()) << movieReports().front();
}
