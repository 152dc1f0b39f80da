/*
 * These tests drive a trust controller by sending bus messages and stepping frames by hand, then
 * read back the animal's variable table, the values and events in the graph, and the log of
 * messages sent out. Calling trust() comes first in a test, because the table, graph, log and
 * controller pointers are null until it has built an animal. The other helpers act on the animal
 * built last, so a second trust() call in the same test starts afresh with a new animal.
 */
#include "InnerStateTestSupport.h"
#include "ai/JVRTrustController.h"
#include "core/message/ZKUFloatMessage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class JVRTrustControllerTest : public AITest
{
protected:
    // An animal at trust with baseline and rates; the graph keeps its ints when graphHoldsLevel.
    JVRTrustController& trust(float value, float baseline, float up, float down, bool graphHoldsLevel = true,
                              unsigned int hearts = 0)
    {
        Map const own = newMap();
        own->setProperty(kTrustToken, value, kAllocBucketGeneral);
        own->setProperty(kTrustBaselineToken, baseline, kAllocBucketGeneral);
        Map const family = newMap();
        family->setProperty(ktrustDeltaPerSecUpToken, up, kAllocBucketGeneral);
        family->setProperty(ktrustDeltaPerSecDownToken, down, kAllocBucketGeneral);
        // The low baseline and the neutral starting trust come back in the settings test as 0.2
        // for 0 hearts and 0.4 for 12 hearts; that test's other expected values are defaults for
        // keys left out here.
        family->setProperty(ktrustBaselineLowToken, 0.2f, kAllocBucketGeneral);
        family->setProperty(kstartTrustNeutralToken, 0.4f, kAllocBucketGeneral);
        mGraph = new InnerStateGraph;
        mGraph->holdsInts = graphHoldsLevel;
        // A fresh id per call (41, 42 and so on) keeps targeted messages away from an earlier
        // animal on the same bus.
        IZKEntity& entity = animal(++mGUID, "Tapir", family, mGraph, own);
        entity.setProperty(kHeartsTotalToken, hearts, kAllocBucketGeneral);
        mLog = std::make_unique<InnerStateLog>(mBus, mGUID);
        mTable = &tableOf(entity);
        // The new controller is built before the assignment destroys the previous one, so two
        // exist on the bus for a moment.
        mController = std::make_unique<JVRTrustController>(mBus, 1, ZKEntityHandle(&entity, &mManager), *mTable,
                                                           ZKURefCountedPtr<IZKBehaviorComponent>(mGraph), mClock,
                                                           mErrors, &reports);
        return *mController;
    }
    float value() const { return mTable->getFloat(kTrustToken); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Ten updates at 0.1 per second move trust by 0.1 in the drift test, so ten frames
            // amount to about one second.
            mController->update();
        }
    }
    void sendValue(unsigned int type, float amount)
    {
        Map map = newMap();
        map->setProperty(kVarValueFloatToken, amount, kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(mGUID, ZKPropertyMapMessage(type, map));
    }

    InnerStateClock mClock;
    unsigned int mGUID = 40;
    InnerStateGraph* mGraph = nullptr;
    IZKPropertyMap* mTable = nullptr;
    std::unique_ptr<InnerStateLog> mLog;
    // Declared last and therefore destroyed first, while the clock and the log are still alive.
    std::unique_ptr<JVRTrustController> mController;
};

TEST_F(JVRTrustControllerTest, TrustDriftsTowardItsBaselineAndStopsThere)
{
    trust(0.5f, 0.2f, 0.1f, -0.1f);
    frames(10);
    EXPECT_NEAR(value(), 0.4f, 1e-5f);
    // Forty more frames could take off another 0.4 and end at 0.0, so reading exactly 0.2 shows
    // that the step is cut off at the baseline.
    frames(40);
    EXPECT_FLOAT_EQ(value(), 0.2f);

    // A positive down rate counts as none: trust above the baseline stays.
    trust(0.5f, 0.2f, 0.1f, 0.3f);
    frames(10);
    EXPECT_FLOAT_EQ(value(), 0.5f);
}

TEST_F(JVRTrustControllerTest, ALevelChangeIsSentOnceEvenWhenTheGraphCannotGiveTheLevelBack)
{
    EXPECT_EQ(JVRTrustController::levelOf(0.3f), 0);
    // The bound belongs to the lower level: 0.7 is still level 1, while 0.71 below gives level 2.
    EXPECT_EQ(JVRTrustController::levelOf(0.7f), 1);
    for (bool const holds : {true, false})
    {
        trust(0.69f, 0.69f, 0.0f, 0.0f, holds);
        frames(1);
        // Whatever set-up and the first frame sent is dropped, leaving the crossing from 0.69 to
        // 0.71 as the one change recorded. The five frames afterwards would reveal a repeated
        // event if the controller relied on the graph to remember the level.
        mGraph->events.clear();
        mLog->lines.clear();
        sendValue(JVRMsg::AdjustEntityTrust, 0.02f);
        frames(5);
        EXPECT_EQ(mGraph->events, std::vector<std::string>{"TrustUp"}) << holds;
        EXPECT_EQ(mLog->lines, std::vector<std::string>{"SetSoundPropertyForEntity Animal_Emote Playful"}) << holds;
        EXPECT_EQ(mGraph->ints["TrustLevel"], 2);
        EXPECT_NEAR(mGraph->floats["Trust"], 0.71f, 1e-5f);
    }
    // The reports are not cleared between the two passes, so one line per pass adds up to two.
    EXPECT_EQ(std::ranges::count(reports.lines, "AI Tapir: trust level 2 (Playful)"), 2);
}

TEST_F(JVRTrustControllerTest, FullTrustIsToldOnceEachWayAndOverridesRestoreTheFirstBaseline)
{
    trust(0.9f, 0.5f, 0.0f, 0.0f);
    // 0.9 + 0.3 is held at 1.0, the zero adjustment stays there without a second message, and -0.1
    // then gives 0.9; an unclamped sum would have ended at 1.1.
    sendValue(JVRMsg::AdjustEntityTrust, 0.3f);
    sendValue(JVRMsg::AdjustEntityTrust, 0.0f);
    sendValue(JVRMsg::AdjustEntityTrust, -0.1f);
    EXPECT_EQ(mLog->lines, (std::vector<std::string>{"AtMaxTrust true", "AtMaxTrust false"}));
    EXPECT_FLOAT_EQ(value(), 0.9f);
    // Neither "VarValue" nor "VarValueFloat": unchanged.
    mBus.dispatchTargetedMessage(mGUID, ZKPropertyMapMessage(JVRMsg::AdjustEntityTrust, newMap()));
    EXPECT_FLOAT_EQ(value(), 0.9f);

    sendValue(JVRMsg::SetEntityTrustBaselineOverride, 0.8f);
    // The second override must not save 0.8 as the value to restore; the reset has to return to
    // 0.5, from before the first one.
    sendValue(JVRMsg::SetEntityTrustBaselineOverride, 0.1f);
    EXPECT_FLOAT_EQ(mTable->getFloat(kTrustBaselineToken), 0.1f);
    mBus.dispatchTargetedMessage(mGUID, ZKUMessage(JVRMsg::ResetEntityTrustBaselineOverride));
    EXPECT_FLOAT_EQ(mTable->getFloat(kTrustBaselineToken), 0.5f);
}

TEST_F(JVRTrustControllerTest, LockedTrustIgnoresAdjustmentsButNotTheCheat)
{
    trust(0.5f, 0.2f, 0.1f, -0.1f);
    mBus.dispatchTargetedMessage(mGUID, ZKUMessage(JVRMsg::LockEntityTrust));
    sendValue(JVRMsg::AdjustEntityTrust, 0.3f);
    // Unlocked, the adjustment would give 0.8 and the drift would then pull it down, so an
    // unchanged 0.5 covers both.
    frames(10);
    EXPECT_FLOAT_EQ(value(), 0.5f);
    mBus.dispatchMessage(ZKUFloatMessage(JVRMsg::AdjustEntityTrustCheat, 0.2f));
    EXPECT_FLOAT_EQ(value(), 0.7f);
}

TEST_F(JVRTrustControllerTest, ASettingsStartSetsTrustFromTheHeartsEarned)
{
    struct Case
    {
        unsigned int hearts;
        float baseline;
        float trust;
    } const cases[] = {
        {0, 0.2f, 0.2f},  // scared: the personality's baseline (low), trust on it
        {12, 0.5f, 0.4f}, // neutral: max(0.2, 0.5 by default), "startTrustNeutral"
        {30, 0.9f, 1.0f}, // happy: max(0.2, 0.9 by default), 1.0 by default
    };
    for (Case const& c : cases)
    {
        // The starting 0.6 differs from all the expected baselines and trust values, so a message
        // that did nothing would fail each case.
        trust(0.6f, 0.6f, 0.0f, 0.0f, true, c.hearts);
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingActivated));
        EXPECT_FLOAT_EQ(mTable->getFloat(kTrustBaselineToken), c.baseline) << c.hearts;
        EXPECT_FLOAT_EQ(value(), c.trust) << c.hearts;
    }
}
} // namespace
