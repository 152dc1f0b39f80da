/*
 * Drives the in-water, water-wake and switchable particle controllers and checks the particles and
 * sounds they ask for. Fake resources supply the particle systems, mAnnounced records when a
 * system is registered and removed, and mHeard and mWakeSounds record what goes over the bus. The
 * in-water and wake controllers act when update is called, on the entity's "InWater" property; the
 * switchable one acts on a message. The tests therefore change the entity first, then update or
 * dispatch, then read the logs.
 */
#include "core/math/ZKUTransform.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/EffectControllerTestSupport.h"
#include "game/entity/effect/QXAnimalSpeedToParticleMap.h"
#include "game/entity/effect/QXInWaterEffectControllerFactory.h"
#include "game/entity/effect/QXSwitchableParticleControllerFactory.h"
#include "game/entity/effect/QXWaterWakeEffectControllerFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class QXWaterEffectsTest : public EffectControllerTest
{
protected:
    // The first number of a system is the rate its emitter runs at, 10 here, which rateOf reads
    // back; a rate of 0 means a stopped system.
    QXWaterEffectsTest()
    {
        mResources.add(u"fx/splash", {{10.0f, 1.0f, 1.0f}});
        mResources.add(u"fx/wake", {{10.0f, 1.0f, 1.0f}});
        mResources.add(u"fx/bigwake", {{10.0f, 1.0f, 1.0f}});
        mBus.subscribeToMessage(ZKUMsg::PlaySoundFromEntityData, &mWakeSounds);
    }
    std::unique_ptr<IZKController> make(IZKControllerFactory& factory, ZKURefCountedPtr<IZKPropertyMap> description)
    {
        ZKEntityHandle handle(&mEntity, &mManager);
        return std::unique_ptr<IZKController>(factory.createController(mBus, handle, description));
    }
    void setInWater(bool inWater) { mEntity.setProperty(kInWaterToken, inWater, kAllocBucketGeneral); }
    static float rateOf(ZKRParticleSystem* system) { return *static_cast<FakeParticleSystem&>(*system).emitter(0).rate; }

    // Counts the wake sounds asked for.
    class WakeSounds : public ZKUListener
    {
    public:
        using ZKUListener::ZKUListener;
        void processMessage(ZKUMessage const&) override { ++count; }
        int count = 0;
    };

    IZKEntity& mEntity = spawn(5, "tapir");
    MessageLog mHeard{mBus, 5};
    WakeSounds mWakeSounds{mBus};
};

TEST_F(QXWaterEffectsTest, InWaterEffectsStartAndStopOnceEachAtTheWatersEdges)
{
    QXInWaterEffectControllerFactory factory(mGUIDs, mResources, mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    description->setProperty(kParticleSystemToken, ZKUResourceName(u"fx/splash"), kAllocBucketGeneral);
    description->setProperty(kStartSoundToken, ZKStringToken("Play_Splash"), kAllocBucketGeneral);
    description->setProperty(kEndSoundToken, ZKStringToken("Stop_Splash"), kAllocBucketGeneral);
    std::unique_ptr<IZKController> controller = make(factory, description);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(mAnnounced.heard.size(), 1u);
    ZKRParticleSystem* const splash = mAnnounced.heard[0].system;
    // The system is registered as soon as the controller is made, but it emits nothing until the
    // entity is in the water.
    EXPECT_EQ(rateOf(splash), 0.0f);

    controller->update();
    EXPECT_TRUE(mHeard.sounds.empty()) << "no \"InWater\" counts as out of the water";
    std::vector<float> rates;
    // Only a change counts: the first true starts, the first false stops, the second false does
    // nothing, the next true starts again and the last does nothing, which makes three sounds from
    // five frames.
    for (bool inWater : {true, false, false, true, true})
    {
        setInWater(inWater);
        controller->update();
        rates.push_back(rateOf(splash));
    }
    EXPECT_EQ(rates, (std::vector<float>{10.0f, 0.0f, 0.0f, 10.0f, 10.0f}));
    EXPECT_EQ(mHeard.sounds, (std::vector<std::string>{"Play_Splash", "Stop_Splash", "Play_Splash"}));

    ZKUTransform moved;
    moved.setTranslation({3.0f, 0.0f, 4.0f});
    mEntity.setWorldTransform(moved, false);
    controller->update();
    EXPECT_EQ(static_cast<FakeParticleSystem&>(*splash).transform.getTranslation(), (ZKUVector3{3.0f, 0.0f, 4.0f}));

    // Deleted while still in the water, after a start sound, so the stop sound at the end of the
    // list can only come from the deletion, which also takes the system out again.
    controller.reset();
    EXPECT_EQ(mHeard.sounds.back(), "Stop_Splash");
    ASSERT_EQ(mAnnounced.heard.size(), 2u);
    EXPECT_FALSE(mAnnounced.heard[1].registering);
}

TEST_F(QXWaterEffectsTest, ParticlesThatDoNotLoadGiveNoControllerAndOneReportEach)
{
    QXInWaterEffectControllerFactory factory(mGUIDs, mResources, mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const missing = newMap();
    missing->setProperty(kParticleSystemToken, ZKUResourceName(u"fx/none"), kAllocBucketGeneral);

    // The first description names a system that mResources does not have, the second names none.
    // Both are refused before anything is registered.
    EXPECT_EQ(make(factory, missing), nullptr);
    EXPECT_EQ(make(factory, newMap()), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("\"tapir\""), std::string::npos) << mErrors.reports[0];
    EXPECT_TRUE(mAnnounced.heard.empty());
}

TEST_F(QXWaterEffectsTest, TheSpeedMapGivesTheLargeSystemFromTheFastSpeedAndTheSmallOneBelow)
{
    // The speeds are given plain but looked up squared, so the fast speed 3 is reached at 9, and
    // 8.9 is still below it. The slow speed cuts nothing off here: 0.5 also gives the small
    // system, and it is the controller that keeps a slow wader from making a wake.
    QXAnimalSpeedToParticleMap const map(ZKUResourceName(u"fx/wake"), 1.0f, ZKUResourceName(u"fx/bigwake"), 3.0f);
    struct Case
    {
        float speedSqr;
        char16_t const* expected;
    };
    for (Case const c : {Case{0.5f, u"fx/wake"}, Case{1.0f, u"fx/wake"}, Case{8.9f, u"fx/wake"},
                         Case{9.0f, u"fx/bigwake"}, Case{20.0f, u"fx/bigwake"}})
    {
        EXPECT_EQ(map.mapSpeedToParticleSystem(c.speedSqr), ZKUResourceName(c.expected)) << c.speedSqr;
    }
}

class QXWaterWakeTest : public QXWaterEffectsTest
{
protected:
    std::unique_ptr<IZKController> makeWake()
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kParticleSystemToken, ZKUResourceName(u"fx/wake"), kAllocBucketGeneral);
        description->setProperty(kLargeParticleSystemToken, ZKUResourceName(u"fx/bigwake"), kAllocBucketGeneral);
        description->setProperty(kMinimumBlockingMSToken, 500u, kAllocBucketGeneral);
        description->setProperty(kMinSpeedToken, 1.0f, kAllocBucketGeneral);
        description->setProperty(kFastSpeedToken, 3.0f, kAllocBucketGeneral);
        return make(mFactory, description);
    }
    // The wakes fired over frames of 100 ms.
    std::vector<std::string> wakesOver(IZKController& wake, int frames)
    {
        // Only the particles are cleared, so mWakeSounds.count runs on over several calls.
        mHeard.particles.clear();
        for (int frame = 0; frame < frames; ++frame)
        {
            advance(100);
            wake.update();
        }
        return mHeard.particles;
    }

    QXWaterWakeEffectControllerFactory mFactory{mGUIDs, mTime, mErrors};
};

TEST_F(QXWaterWakeTest, AFastWaderLeavesALargeWakeAndASoundOnlyAfterMoreThanTheBlockingTime)
{
    std::unique_ptr<IZKController> const wake = makeWake();
    ASSERT_NE(wake, nullptr);
    // Asks for the pointer and not the value, because a plain read with a default could not tell a
    // missing property from false.
    EXPECT_EQ(mEntity.getPropertyPointerConst<bool>(kInWaterToken) != nullptr, true) << "added, false";
    EXPECT_TRUE(wakesOver(*wake, 10).empty()) << "out of the water";

    setInWater(true);
    // Speed 4 is above the fast speed 3, so the large system is due. In frames of 100 ms the time
    // passed first exceeds 500 at the sixth, so twelve frames hold two wakes.
    physicsOf(mEntity).linearVelocity = {4.0f, 0.0f, 0.0f};
    EXPECT_EQ(wakesOver(*wake, 12), (std::vector<std::string>{"fx/bigwake", "fx/bigwake"}))
        << "at 600 and 1200 ms: 500 ms is not more than 500";
    EXPECT_EQ(mWakeSounds.count, 2);

    // Speed 2 lies between the minimum 1 and the fast 3, which gives the small system.
    physicsOf(mEntity).linearVelocity = {2.0f, 0.0f, 0.0f};
    EXPECT_EQ(wakesOver(*wake, 6), (std::vector<std::string>{"fx/wake"}));
}

TEST_F(QXWaterWakeTest, AWakeWithoutARequiredKeyOrPhysicsIsNotMadeAndReported)
{
    ZKURefCountedPtr<IZKPropertyMap> const partial = newMap();
    partial->setProperty(kParticleSystemToken, ZKUResourceName(u"fx/wake"), kAllocBucketGeneral);
    partial->setProperty(kMinSpeedToken, 1.0f, kAllocBucketGeneral);
    // Several keys are absent, yet only one report is made, for the blocking time.
    EXPECT_EQ(make(mFactory, partial), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("MinimumBlockingMS"), std::string::npos) << mErrors.reports[0];

    // The description is complete this time, so only the null physics component is left to refuse
    // it. The reports are not cleared, so two is the sum of both refusals.
    mEntity.setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(), kAllocBucketGeneral);
    EXPECT_EQ(makeWake(), nullptr);
    EXPECT_EQ(mErrors.reports.size(), 2u);
}

TEST_F(QXWaterWakeTest, ASlowWaderMakesNoWakeButStillRestartsTheBlockingTime)
{
    std::unique_ptr<IZKController> const wake = makeWake();
    setInWater(true);
    physicsOf(mEntity).linearVelocity = {0.5f, 0.0f, 0.0f};
    EXPECT_TRUE(wakesOver(*wake, 6).empty());

    // The slow look at 600 ms started a new wait: the frames at 700 to 1100 ms are at most 500 ms
    // later, and only the one at 1200 ms is past it.
    physicsOf(mEntity).linearVelocity = {4.0f, 0.0f, 0.0f};
    EXPECT_TRUE(wakesOver(*wake, 5).empty()) << "the slow look at 600 ms blocked until after 1100 ms";
    EXPECT_EQ(wakesOver(*wake, 1).size(), 1u);
    EXPECT_EQ(mWakeSounds.count, 1);
}

TEST_F(QXWaterEffectsTest, SwitchableParticlesRunAtTheEntitysOffsetAndStopWhenTold)
{
    QXSwitchableParticleControllerFactory factory(mGUIDs, mResources);
    // Needs no description: the system and the switch arrive by message, the offset comes from a
    // property of the entity.
    std::unique_ptr<IZKController> const controller = make(factory, nullptr);
    ZKUTransform offset;
    offset.setTranslation({0.0f, 1.0f, 0.0f});
    mEntity.setProperty(kSwitchableParticleTransformToken, offset, kAllocBucketGeneral);
    ZKUTransform at;
    at.setTranslation({3.0f, 0.0f, 4.0f});
    mEntity.setWorldTransform(at, false);
    auto const change = [&](std::optional<bool> on)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kParticleSystemToken, ZKUResourceName(u"fx/splash"), kAllocBucketGeneral);
        if (on)
        {
            map->setProperty(kBoolValueToken, *on, kAllocBucketGeneral);
        }
        mBus.dispatchTargetedMessage(5, ZKPropertyMapMessage(QXMessageTypes::ChangeStaticParticles, map));
    };

    change(std::nullopt);
    ASSERT_EQ(mAnnounced.heard.size(), 1u);
    ZKRParticleSystem* const splash = mAnnounced.heard[0].system;
    EXPECT_EQ(rateOf(splash), 10.0f) << "without \"BoolValue\" the particles run";
    // Entity (3, 0, 4) plus offset (0, 1, 0). No update has been called, so the message itself
    // places the system.
    EXPECT_EQ(static_cast<FakeParticleSystem&>(*splash).transform.getTranslation(), (ZKUVector3{3.0f, 1.0f, 4.0f}));

    change(false);
    EXPECT_EQ(rateOf(splash), 0.0f);
    change(true);
    change(true);
    EXPECT_EQ(rateOf(splash), 10.0f);
    EXPECT_EQ(mAnnounced.heard.size(), 1u) << "the same system is reused";
}
} // namespace
