/*
 * Drives one animal's energy controller by frames and messages and reads the outcome from the
 * animal's property table, which holds both the energy and its baseline. Each frame moves the
 * energy towards the baseline at the family's rates, unless it is locked. Messages set or adjust
 * the energy, override the baseline or tie it to a need, and undo that again. The tests write the
 * table directly as well, to change a need or to tell a restored baseline from one left alone. The
 * graph records the events and numbers sent when the energy's level changes.
 */
#include "InnerStateTestSupport.h"
#include "ai/JVREnergyController.h"
#include "core/message/ZKUFloatMessage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class JVREnergyControllerTest : public AITest
{
protected:
    JVREnergyControllerTest()
    {
        Map const own = newMap();
        own->setProperty(kEnergyToken, 0.2f, kAllocBucketGeneral);
        own->setProperty(kEnergyBaselineToken, 0.5f, kAllocBucketGeneral);
        own->setProperty(kHungerNeedToken, 0.8f, kAllocBucketGeneral);
        own->setProperty(kTopNeedToken, ZKNeedTypeEnum::kHunger, kAllocBucketGeneral);
        Map const family = newMap();
        family->setProperty(kenergyDeltaPerSecUpToken, 0.1f, kAllocBucketGeneral);
        // The downward rate is itself negative. With frames of 0.1 s, either rate moves the energy
        // by 0.01 a frame.
        family->setProperty(kenergyDeltaPerSecDownToken, -0.1f, kAllocBucketGeneral);
        mGraph = new InnerStateGraph;
        mGraph->holdsInts = false;
        IZKEntity& entity = animal(60, "Tapir", family, mGraph, own);
        mTable = &tableOf(entity);
        mController = std::make_unique<JVREnergyController>(mBus, 1, ZKEntityHandle(&entity, &mManager), *mTable,
                                                            ZKURefCountedPtr<IZKBehaviorComponent>(mGraph), mClock,
                                                            mErrors, &reports);
    }
    float value() const { return mTable->getFloat(kEnergyToken); }
    // A message to the animal whose "VarValueFloat" is value, or that has no value when value is null.
    void send(unsigned int type, float const* value = nullptr)
    {
        Map const map = newMap();
        if (value != nullptr)
        {
            map->setProperty(kVarValueFloatToken, *value, kAllocBucketGeneral);
        }
        mBus.dispatchTargetedMessage(60, ZKPropertyMapMessage(type, map));
    }
    // The pointer is to this call's own parameter, which is enough because the other overload
    // copies the number into the map before it returns.
    void send(unsigned int type, float value) { send(type, &value); }
    float baseline() const { return mTable->getFloat(kEnergyBaselineToken); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            mController->update();
        }
    }

    InnerStateClock mClock;
    InnerStateGraph* mGraph = nullptr;
    IZKPropertyMap* mTable = nullptr;
    std::unique_ptr<JVREnergyController> mController;
};

TEST_F(JVREnergyControllerTest, EnergyDriftsToItsBaselineAndItsLevelChangesOnce)
{
    frames(10);
    EXPECT_NEAR(value(), 0.3f, 1e-5f);
    EXPECT_TRUE(mGraph->events.empty());
    frames(30);
    // Thirty frames could add 0.3 and reach 0.6, but the drift stops at the baseline. Exactly one
    // half still counts as level 0, so no event has gone out.
    EXPECT_FLOAT_EQ(value(), 0.5f);
    EXPECT_EQ(JVREnergyController::levelOf(0.5f), 0);
    EXPECT_EQ(JVREnergyController::levelOf(0.51f), 1);

    // Upward past one half: "EnergyUp" and level 1 once, though this graph cannot give the level back.
    mTable->setProperty(kEnergyBaselineToken, 0.9f, kAllocBucketGeneral);
    // The first of these frames reaches 0.51 and changes the level; the other nine climb to 0.6
    // within level 1 and must send no further event.
    frames(10);
    EXPECT_EQ(mGraph->events, std::vector<std::string>{"EnergyUp"});
    EXPECT_EQ(mGraph->ints["EnergyLevel"], 1);
    EXPECT_FLOAT_EQ(mGraph->floats["Energy"], value());
    EXPECT_EQ(std::ranges::count(reports.lines, "AI Tapir: energy level 1"), 1);

    mTable->setProperty(kEnergyBaselineToken, 0.2f, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingActivated));
    // The 0.2 written straight into the table is replaced by the 0.5 the fixture began with.
    EXPECT_FLOAT_EQ(baseline(), 0.5f);
}

TEST_F(JVREnergyControllerTest, ABaselineTiedToTheTopNeedFollowsItUntilUntied)
{
    Map tie = newMap();
    tie->setProperty(kUseTopNeedToken, true, kAllocBucketGeneral);
    mBus.dispatchTargetedMessage(60, ZKPropertyMapMessage(JVRMsg::LockEnergyBaselineToNeed, tie));
    frames(1);
    EXPECT_FLOAT_EQ(baseline(), 0.8f);
    mTable->setProperty(kHungerNeedToken, 0.6f, kAllocBucketGeneral);
    frames(1);
    EXPECT_FLOAT_EQ(baseline(), 0.6f);

    Map untie = newMap();
    untie->setProperty(kNeedToTestToken, ZKNeedTypeEnum::kNone, kAllocBucketGeneral);
    mBus.dispatchTargetedMessage(60, ZKPropertyMapMessage(JVRMsg::LockEnergyBaselineToNeed, untie));
    // Untying restores the baseline at once, with no frame in between, whereas the tie itself took
    // effect on a frame.
    EXPECT_FLOAT_EQ(baseline(), 0.5f);

    // An adjustment past the top stops at 1; one without a value changes nothing.
    Map adjust = newMap();
    adjust->setProperty(kVarValueFloatToken, 0.9f, kAllocBucketGeneral);
    mBus.dispatchTargetedMessage(60, ZKPropertyMapMessage(JVRMsg::AdjustEntityEnergy, adjust));
    // Two frames of drift have brought the energy from 0.2 to about 0.22, so adding 0.9 would give
    // 1.12 without the limit.
    EXPECT_FLOAT_EQ(value(), 1.0f);
    mBus.dispatchTargetedMessage(60, ZKPropertyMapMessage(JVRMsg::AdjustEntityEnergy, newMap()));
    EXPECT_FLOAT_EQ(value(), 1.0f);
}

TEST_F(JVREnergyControllerTest, LockedEnergyNeitherDriftsNorTakesAdjustmentsButTheBaselineAndCheatStillAct)
{
    send(JVRMsg::LockEntityEnergy);
    frames(10);
    send(JVRMsg::AdjustEntityEnergy, 0.3f);
    send(JVRMsg::SetEntityEnergy, 0.9f);
    // Unlocked, the frames alone would have reached 0.3, and the two messages would have moved it
    // further.
    EXPECT_FLOAT_EQ(value(), 0.2f);
    send(JVRMsg::SetEntityEnergyBaselineOverride, 0.7f);
    send(JVRMsg::SetEntityEnergyToBaseline);
    EXPECT_FLOAT_EQ(value(), 0.7f);
    // The cheat reaches every animal, locked or not, and stays within 0..1.
    struct Case
    {
        float amount, energy;
    };
    // Each case starts from the energy the one before left: 0.7 - 0.2 = 0.5, then 0.5 - 0.9 stops
    // at 0, then 0 + 1.5 stops at 1.
    for (Case const c : {Case{-0.2f, 0.5f}, Case{-0.9f, 0.0f}, Case{1.5f, 1.0f}})
    {
        mBus.dispatchMessage(ZKUFloatMessage(JVRMsg::AdjustEntityEnergyCheat, c.amount));
        EXPECT_FLOAT_EQ(value(), c.energy) << c.amount;
    }
    send(JVRMsg::UnlockEntityEnergy);
    frames(10);
    EXPECT_NEAR(value(), 0.9f, 1e-5f) << "drifting down to the baseline again";
    send(JVRMsg::SetEntityEnergy, 0.4f);
    EXPECT_FLOAT_EQ(value(), 0.4f);
}

TEST_F(JVREnergyControllerTest, OverridesAndNeedTiesShareOneSavedBaseline)
{
    // The first override saves the baseline; later ones keep that save. Values stay within 0..1;
    // an override without a value keeps the baseline.
    struct Step
    {
        unsigned int type;
        // Null sends a map without the value, which is not the same as sending 0.
        float const* value;
        float baseline;
    };
    float const high = 1.4f;
    float const low = 0.3f;
    // The save is the original 0.5. Had the second override saved again, the reset would bring
    // back 1.0. The second reset has nothing left to restore and leaves the baseline alone.
    for (Step const s : {Step{JVRMsg::SetEntityEnergyBaselineOverride, &high, 1.0f},
                         Step{JVRMsg::SetEntityEnergyBaselineOverride, &low, 0.3f},
                         Step{JVRMsg::SetEntityEnergyBaselineOverride, nullptr, 0.3f},
                         Step{JVRMsg::ResetEntityEnergyBaselineOverride, nullptr, 0.5f},
                         Step{JVRMsg::ResetEntityEnergyBaselineOverride, nullptr, 0.5f}})
    {
        send(s.type, s.value);
        EXPECT_FLOAT_EQ(baseline(), s.baseline);
    }

    // A tie to rest saves the baseline without driving it; an override's reset restores it first,
    // so the untie finds nothing saved.
    Map tie = newMap();
    tie->setProperty(kNeedToTestToken, ZKNeedTypeEnum::kRest, kAllocBucketGeneral);
    mBus.dispatchTargetedMessage(60, ZKPropertyMapMessage(JVRMsg::LockEnergyBaselineToNeed, tie));
    frames(1);
    EXPECT_FLOAT_EQ(baseline(), 0.5f);
    send(JVRMsg::SetEntityEnergyBaselineOverride, 0.9f);
    send(JVRMsg::ResetEntityEnergyBaselineOverride);
    EXPECT_FLOAT_EQ(baseline(), 0.5f);
    // A value unlike the saved 0.5, so that an untie still holding the old save would be seen
    // putting 0.5 back.
    mTable->setProperty(kEnergyBaselineToken, 0.6f, kAllocBucketGeneral);
    tie->setProperty(kNeedToTestToken, ZKNeedTypeEnum::kNone, kAllocBucketGeneral);
    mBus.dispatchTargetedMessage(60, ZKPropertyMapMessage(JVRMsg::LockEnergyBaselineToNeed, tie));
    EXPECT_FLOAT_EQ(baseline(), 0.6f);
}
} // namespace
