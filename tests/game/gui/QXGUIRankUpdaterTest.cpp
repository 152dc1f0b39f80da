#include "game/gui/screens/QXGUIRankUpdater.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "core/string/ZKIdentifier.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIExhibitRankListener.h"
#include "game/setting/economy/EconomyManagerTestSupport.h"
#include "game/setting/economy/IQXEconomyManager.h"
#include "game/setting/economy/QXExhibitEconomy.h"
#include "logic/AllocationCounter.h"
#include "logic/progress/ZKARankContainer.h"
#include "support/HostAllocations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One exhibit's economy for every exhibit, and a token count.
class OneEconomy : public IQXEconomyManager
{
public:
    explicit OneEconomy(IQXRankView const& view) : mView(view) {}
    IQXRankView const* getEconomyForCurrentExhibit() override { return &mView; }
    IQXRankView const* getEconomyForExhibit(ZKIdentifier const&) override { return &mView; }
    void forEachEconomy(IZKConstUnaryFunction<IQXRankView>& function) const override { function.execute(mView); }
    void unlockAll() override {}
    unsigned int getTokenUnlocksAvailable() const override { return tokens; }
    bool unlockAnimalFamily(ZKStringToken const&, bool) override { return false; }

    unsigned int tokens = 12;

private:
    IQXRankView const& mView;
};

class IconFamilies : public IQXFamilyDataSource
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getFamilyData(ZKStringToken const& name) const override
    {
        return name == ZKStringToken("Tapir") ? data : nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> data;
};

class QXGUIRankUpdaterTest : public EconomyManagerTest
{
protected:
    // Four ranks: the first three of 4 stars of 10 hearts, the last of 1 star of 3 hearts.
    QXGUIRankUpdaterTest()
        : mRanks(list({rank(4, 10, "RankA"), rank(4, 10, "RankB"), rank(4, 10, "RankC"), rank(1, 3, "RankD")}),
                 nullptr)
    {
        mFamilies.data = with(newMap(), kIconNameToken, ZKString("TapirIcon.tpl"));
    }
    ZKURefCountedPtr<IZKPropertyMap> rank(unsigned int stars, unsigned int hearts, char const* title)
    {
        return with(with(with(newMap(), kStarsToNextRankToken, stars), kHeartsPerStarToken, hearts), kTitleLocIDToken,
                    ZKStringToken(title));
    }

    ZKARankContainer mRanks;
    QXExhibitEconomy mExhibit{mRanks, mBus, 0, mErrors};
    OneEconomy mEconomy{mExhibit};
    IconFamilies mFamilies;
    ZKStringToken mCurrentFamily;
    QXGUIRankUpdater mUpdater{mEconomy, mFamilies, mCurrentFamily};
    ScreenTestLayout mLayout;
};
} // namespace

// The heart meter counts every heart of the ranks passed, each rank's stars times its hearts per
// star, beside the hearts towards the next star; the sub-rank bar sends the base's six values. On
// the last rank the flag is set.
TEST_F(QXGUIRankUpdaterTest, TheHeartMeterCountsTheRanksPassedAndTheLastRankIsFlagged)
{
    mExhibit.addSubStars(87);
    mUpdater.sendCurrentExhibitRank(mLayout, QXRankDisplays::kHeartMeter);
    EXPECT_EQ(mLayout.commands.back(), "setUserRank(40,7,3,false,87)") << "7 + 40 + 40 on the third rank";
    mUpdater.sendCurrentExhibitRank(mLayout, QXRankDisplays::kSubRank);
    EXPECT_EQ(mLayout.commands.back(), "setUserRank(40,7,3,false,0,{id:RankC})");

    mExhibit.addSubStars(33);
    mUpdater.sendCurrentExhibitRank(mLayout, QXRankDisplays::kHeartMeter);
    EXPECT_TRUE(mLayout.commands.back().ends_with(",4,true,120)")) << mLayout.commands.back();
    mUpdater.sendKeeperRank(mLayout, ZKIdentifier());
    EXPECT_EQ(mLayout.commands.back(), "setKeeperRank({id:RankD})");
}

// Tokens go with their delta; the family banner only with a current family, its icon read from the
// family's data; the banner without a family always goes, with an empty family and icon.
TEST_F(QXGUIRankUpdaterTest, TokensAndTheFamilyBannerGoToTheLayout)
{
    mUpdater.sendTokenCountWithDelta(mLayout, 5);
    mUpdater.sendTokenCount(mLayout);
    ZKUnicodeString const text(u"Hello");
    mUpdater.sendAnimalLayoutData(mLayout, text);
    mUpdater.sendLayoutDataWithoutFamily(mLayout, text);
    mCurrentFamily = ZKStringToken("Tapir");
    mUpdater.sendAnimalLayoutData(mLayout, text);
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{"setTokenCount(12,5)", "setTokenCount(12,0)",
                                                          "setAnimalLayoutData(,,Hello)",
                                                          "setAnimalLayoutData(Tapir,TapirIcon.tpl,Hello)"}));
}

// Two hearts and a token in a frame with the panel open queue one update, which sends the heart
// meter and the token count once; with the panel closed awards ask for nothing.
TEST_F(QXGUIRankUpdaterTest, TheExhibitRankPanelBatchesTheAwardsOfAFrame)
{
    ScreenTestGUIManager gui;
    gui.layouts["ToolWellPanel"] = &mLayout;
    QXGUIExhibitRankListener const panel(mBus, gui, mUpdater);
    mBus.dispatchMessage(ZKUIntMessage(ZKAMsg::EarnedHearts, 1));
    mBus.update();
    EXPECT_TRUE(mLayout.commands.empty()) << "closed";

    mLayout.open = true;
    for (unsigned int type : {ZKAMsg::EarnedHearts, ZKAMsg::EarnedHearts, ZKAMsg::EarnedTokens})
        mBus.dispatchMessage(ZKUIntMessage(type, 1));
    mBus.update();
    ASSERT_EQ(mLayout.commands.size(), 2u);
    EXPECT_TRUE(mLayout.commands[0].starts_with("setUserRank(")) << mLayout.commands[0];
    EXPECT_EQ(mLayout.commands[1], "setTokenCount(12,0)");
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateKeeperPromotionDialog));
    EXPECT_EQ(mLayout.commands.back(), "setSkipAnimationFlag()");
}

namespace
{
// The tool-well panel, open, counting its commands without keeping them.
class CountingPanel : public ScreenTestLayout
{
public:
    void sendCommand(char const*, ZKURefCountedPtr<IZKPropertyVector> const*) override { ++count; }
    unsigned long count = 0;
};
} // namespace

// Once warm, the panel's update takes nothing from the game's heaps or the host's; a frame's
// awards and their batched update take nothing from the host either (the queued request is the
// bus's own message, given back when it is dispatched).
TEST_F(QXGUIRankUpdaterTest, TheBatchedRankUpdateAllocatesNothingOnceWarm)
{
    ScreenTestGUIManager gui;
    CountingPanel panel;
    panel.open = true;
    gui.layouts["ToolWellPanel"] = &panel;
    QXGUIExhibitRankListener const listener(mBus, gui, mUpdater);
    auto const frame = [this]
    {
        mBus.dispatchMessage(ZKUIntMessage(ZKAMsg::EarnedHearts, 1));
        mBus.dispatchMessage(ZKUIntMessage(ZKAMsg::EarnedTokens, 1));
        mBus.update();
    };
    frame();
    frame();
    {
        ZKUMessage const update(QXMessageTypes::UpdateExhibitRankUI);
        AllocationCounter const counter;
        unsigned long const host = hostAllocations();
        for (int i = 0; i < 50; ++i)
            mBus.dispatchMessage(update);
        EXPECT_EQ(counter.allocations(), 0u);
        EXPECT_EQ(hostAllocations(), host);
    }
    unsigned long const host = hostAllocations();
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_EQ(hostAllocations(), host);
    EXPECT_EQ(panel.count, 2u * 102u) << "one heart meter and one token count an update";
}
