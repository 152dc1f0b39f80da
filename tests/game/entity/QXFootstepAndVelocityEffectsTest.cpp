/*
 * Drives two per-entity effect controllers against fakes. One casts a ray at the ground to choose
 * a footfall sound switch and particles; the other scales a particle rate with the entity's speed
 * and plays a start and an end sound. Each fixture spawns an entity with id 5, makes the
 * controller through its factory from a property map, then changes ground, speed, clock or
 * messages and calls update(). Results are read back from logs of announced particle systems,
 * sounds, messages and error reports.
 */
#include "core/math/IZKURandom.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/EffectControllerTestSupport.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/effect/QXFootstepParticleSpawnerFactory.h"
#include "game/entity/effect/QXVelocityBasedEffectControllerFactory.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/FakePhysicsWorld.h"
#include "support/SurfaceMapperWithData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Members are initialised in declaration order, and mFactory is built from several of the others,
// so it has to stay below them.
class QXFootstepParticleSpawnerTest : public EffectControllerTest
{
protected:
    QXFootstepParticleSpawnerTest()
    {
        mResources.add(u"fx/dust", {{200.0f, 1.0f, 1.0f}});
        mAttachments.getRegistry().registerAttachment(&mSoundAttachment);
        mAttachments.update();
    }
    // Members are destroyed after this body, so the registry drops the attachment while both still
    // exist.
    ~QXFootstepParticleSpawnerTest() override { mAttachments.getRegistry().unregisterAttachment(&mSoundAttachment); }

    // The initialiser of mSurfaces calls this before the members declared after it exist, so it
    // may not use them. The result holds one nested map per surface name.
    ZKURefCountedPtr<IZKPropertyMap> surfaceData() const
    {
        ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
        ZKURefCountedPtr<IZKPropertyMap> const grass = newMap();
        grass->setProperty(kFootstepParticlesToken, ZKUResourceName(u"fx/dust"), kAllocBucketGeneral);
        data->setProperty(ZKPropertyKey(ZKStringToken("Grass")), grass, kAllocBucketGeneral);
        return data;
    }
    std::unique_ptr<IZKController> make(float velocitySqr = 1.0f)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kVelocitySqrToken, velocitySqr, kAllocBucketGeneral);
        ZKEntityHandle handle(&mEntity, &mManager);
        return std::unique_ptr<IZKController>(mFactory.createController(mBus, handle, description));
    }
    // Sets the hit that later rays report. The footfall switch follows the sound type alone: the
    // switch test varies it while the surface stays grass.
    void standOn(eZKSurfaceType surface, eZKSoundSurfaceType sound)
    {
        ZKRayPickOutput hit;
        hit.position = {1.0f, 0.0f, 2.0f};
        hit.normal = {0.0f, 1.0f, 0.0f};
        hit.surfaceType = surface;
        hit.surfaceSound = sound;
        mRays.hit = hit;
    }
    void setSpeed(float speed) { physicsOf(mEntity).linearVelocity = {speed, 0.0f, 0.0f}; }
    std::vector<std::string> switches() const
    {
        std::vector<std::string> out;
        for (std::string const& line : mSound.lines)
        {
            // Drops the emitter part of the line. A line without " on " is kept whole, because
            // find then returns npos.
            out.push_back(line.substr(0, line.find(" on ")));
        }
        return out;
    }
    float dustRate() const
    {
        // A result of -1 means that no system was announced, which keeps that case apart from a
        // system whose rate is 0.
        return mAnnounced.heard.empty() ? -1.0f : *fake(mAnnounced.heard.back().system).emitter(0).rate;
    }

    IZKEntity& mEntity = spawn(5, "tapir");
    FakePhysicsWorld mWorld;
    SetHitRayCast mRays;
    SurfaceMapperWithData mSurfaces{surfaceData()};
    EmitterSoundLog mSound{mGUIDs};
    EmitterAttachment mSoundAttachment{mSound, mEntity};
    QXEntityAttachmentMgr mAttachments{mBus, mErrors};
    QXFootstepParticleSpawnerFactory mFactory{
        {mRays, mWorld, mSurfaces.mapper, mTime, &mAttachments, mResources}, mGUIDs, mErrors};
};

TEST_F(QXFootstepParticleSpawnerTest, TheFootfallSwitchFollowsTheGroundAndSurfacesOutsideTheTableKeepIt)
{
    std::unique_ptr<IZKController> const spawner = make();
    struct Step
    {
        eZKSoundSurfaceType sound;
        std::vector<std::string> sent;
    };
    // The first Dirt sends nothing, but the last one does, because it follows Water. Loose and
    // packed snow share a switch name, yet it is sent for both. Rock sends nothing, however often
    // it repeats.
    Step const steps[] = {
        {kSoundSurfaceTypeDirt, {}},
        {kSoundSurfaceTypeGrass, {"switch Footfalls=Grass"}},
        {kSoundSurfaceTypeSnowLoose, {"switch Footfalls=Snow"}},
        {kSoundSurfaceTypeSnowPacked, {"switch Footfalls=Snow"}},
        {kSoundSurfaceTypeRock, {}},
        {kSoundSurfaceTypeRock, {}},
        {kSoundSurfaceTypeIce, {"switch Footfalls=Ice"}},
        {kSoundSurfaceTypeWater, {"switch Footfalls=Water"}},
        {kSoundSurfaceTypeDirt, {"switch Footfalls=Dirt"}},
    };
    for (Step const& step : steps)
    {
        mSound.lines.clear();
        standOn(kSurfaceTypeGrass, step.sound);
        // The entity is at rest, so the clock must move by at least 15 ms for the next update to
        // look at the ground again.
        advance(33);
        spawner->update();
        EXPECT_EQ(switches(), step.sent) << "sound surface " << step.sound;
    }
    EXPECT_EQ(mAnnounced.heard.size(), 0u) << "an entity at rest spawns no particles";
    EXPECT_EQ(mRays.lastLayer, kCollisionLayerRayCollidesWithOnlyWorld);
    EXPECT_EQ(mRays.lastTo.y, mRays.lastFrom.y - 9.8f) << "the ray reaches down as far as gravity is long";
}

TEST_F(QXFootstepParticleSpawnerTest, ARestingEntityLooksEveryFifteenMillisecondsAFastOneEveryFrame)
{
    std::unique_ptr<IZKController> const spawner = make();
    standOn(kSurfaceTypeGrass, kSoundSurfaceTypeGrass);
    std::vector<int> casts;
    // The updates run at 0, 5, 10, 15 and 20 ms, so the second cast falls on the fourth one.
    for (int frame = 0; frame < 5; ++frame)
    {
        spawner->update();
        casts.push_back(mRays.casts);
        advance(5);
    }
    EXPECT_EQ(casts, (std::vector<int>{1, 1, 1, 2, 2})) << "due at 0 and 15 ms";

    // Speed 2 is 4 when squared, above the default limit of 1. The clock stands still in this
    // loop, so three casts show that the wait does not apply to a fast entity.
    setSpeed(2.0f);
    int const before = mRays.casts;
    for (int frame = 0; frame < 3; ++frame)
    {
        spawner->update();
    }
    EXPECT_EQ(mRays.casts - before, 3);
}

TEST_F(QXFootstepParticleSpawnerTest, AFastEntitySpawnsTheGroundsParticlesAtTheHitUntilItSlowsOrTheGroundHasNone)
{
    std::unique_ptr<IZKController> const spawner = make(1.0f);
    standOn(kSurfaceTypeGrass, kSoundSurfaceTypeGrass);
    // Squared, 1.5 gives 2.25 and the later 0.5 gives 0.25, one on each side of the limit of 1.
    setSpeed(1.5f);
    spawner->update();
    ASSERT_EQ(mAnnounced.heard.size(), 1u);
    EXPECT_EQ(dustRate(), 100.0f);
    EXPECT_EQ(fake(mAnnounced.heard.back().system).transform.getTranslation(), (ZKUVector3{1.0f, 0.0f, 2.0f}));

    setSpeed(0.5f);
    advance(33);
    spawner->update();
    EXPECT_EQ(dustRate(), 0.0f) << "slow again";

    setSpeed(1.5f);
    spawner->update();
    EXPECT_EQ(dustRate(), 100.0f);
    // The surface map has no entry for 99. The entity is still fast, so the rate drops because of
    // the ground and not the speed.
    standOn(static_cast<eZKSurfaceType>(99), kSoundSurfaceTypeRock);
    spawner->update();
    EXPECT_EQ(dustRate(), 0.0f) << "a surface the data does not know plays nothing";
    EXPECT_EQ(mAnnounced.heard.size(), 1u) << "the dust was loaded once";
}

TEST_F(QXFootstepParticleSpawnerTest, AnEntityWithoutPhysicsGetsNoSpawnerAndOneReportNamingIt)
{
    ZKURefCountedPtr<IZKPropertyMap> const bare = description(9, "rock");
    ZKURefCountedPtr<ZKEntity> const rock(new (kAllocBucketGeneral) ZKEntity(bare));
    mManager.adopt(rock);
    ZKEntityHandle handle(rock.get(), &mManager);

    EXPECT_EQ(mFactory.createController(mBus, handle, newMap()), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("\"rock\""), std::string::npos) << mErrors.reports[0];
}

// Always draws the same index.
class FixedRandom : public IZKURandom
{
public:
    int getRandomInteger() const override { return 0; }
    float getRandomFloat() const override { return 0.0f; }
    int getRandomInteger(int, int) const override { return 0; }
    float getRandomFloat(float a, float) const override { return a; }
    int chooseIndex(unsigned long) const override { return 0; }
};

// The entity carries the start and end sounds itself, and the settings carry the speeds and
// particle pairs. mRandom makes each draw return index 0, so the tests can predict which system is
// chosen.
class QXVelocityBasedEffectControllerTest : public EffectControllerTest
{
protected:
    QXVelocityBasedEffectControllerTest()
    {
        mResources.add(u"fx/spray", {{10.0f, 4.0f, 4.0f}});
        mResources.add(u"fx/foam", {{10.0f, 4.0f, 4.0f}});
        mResources.add(u"fx/pop");
        ZKURefCountedPtr<IZKPropertyMap> const sounds = newMap();
        sounds->setProperty(kStartSoundToken, ZKStringToken("Play_Roll"), kAllocBucketGeneral);
        sounds->setProperty(kEndSoundToken, ZKStringToken("Stop_Roll"), kAllocBucketGeneral);
        mEntity.setProperty(kEntitySoundDataToken, sounds, kAllocBucketGeneral);
    }

    // pairs: (system, switch system); an empty switch name is left out.
    ZKURefCountedPtr<IZKPropertyMap> settings(float minSpeed, float maxSpeed,
                                              std::vector<std::pair<char16_t const*, char16_t const*>> const& pairs)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kMinSpeedToken, minSpeed, kAllocBucketGeneral);
        map->setProperty(kMaxSpeedToken, maxSpeed, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        // Each list entry is a pair of resource values: first the system, then the effect fired on
        // switching to it.
        for (auto const& [system, switchSystem] : pairs)
        {
            auto const value = [](char16_t const* name)
            { return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, ZKUResourceName(name)); };
            list->addProperty(kPropertyType_propertypair,
                              ZKPropertyValueFactory::private_create_calledFromMacro(
                                  kAllocBucketGeneral, ZKURefCountedPtr<IZKPropertyPair>(new ZKPropertyPair(
                                                           kPropertyType_Resource, value(system),
                                                           kPropertyType_Resource, value(switchSystem)))));
        }
        map->setProperty(kParticleToSwitchParticleMapToken, list, kAllocBucketGeneral);
        return map;
    }
    std::unique_ptr<IZKController> make(ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        ZKEntityHandle handle(&mEntity, &mManager);
        return std::unique_ptr<IZKController>(mFactory.createController(mBus, handle, description));
    }
    float currentRate() const
    {
        // Returns the first rate above 0 in order of announcement, so 0 means either no system or
        // only silent ones. The cast relies on the announced systems being fakes.
        for (auto const& announced : mAnnounced.heard)
        {
            auto& system = static_cast<FakeParticleSystem&>(*announced.system);
            if (*system.emitter(0).rate > 0.0f)
            {
                return *system.emitter(0).rate;
            }
        }
        return 0.0f;
    }
    // The speed limits are compared with squared speed, so tests give that value and its root goes
    // on one axis.
    void setSpeedSqr(float speedSqr) { physicsOf(mEntity).linearVelocity = {std::sqrt(speedSqr), 0.0f, 0.0f}; }

    IZKEntity& mEntity = spawn(5, "ball");
    FixedRandom mRandom;
    MessageLog mHeard{mBus, 5};
    QXVelocityBasedEffectControllerFactory mFactory{mGUIDs, mResources, mRandom, mErrors};
};

TEST_F(QXVelocityBasedEffectControllerTest, TheRateGrowsFromAQuarterAtMinSpeedAndEqualBoundsGiveUnitSlope)
{
    struct Case
    {
        float minSpeed, maxSpeed, speedSqr, rate;
    };
    // The expected rates fit 10 * ((speedSqr - min) / (max - min) + 0.25). For 6 between 2 and 10
    // that is 10 * (0.5 + 0.25) = 7.5. With equal bounds the divisor counts as 1, so 4.5 against 4
    // also gives 7.5. Exactly at the minimum only the quarter is left, 2.5, and below it, as at
    // 3.9, the rate is 0.
    for (Case const c : {Case{2.0f, 10.0f, 6.0f, 7.5f}, Case{4.0f, 4.0f, 4.5f, 7.5f}, Case{4.0f, 4.0f, 3.9f, 0.0f},
                         Case{4.0f, 12.0f, 4.0f, 2.5f}})
    {
        // Without this, currentRate() could find a system from the previous case first.
        mAnnounced.heard.clear();
        std::unique_ptr<IZKController> const controller = make(settings(c.minSpeed, c.maxSpeed, {{u"fx/spray", u""}}));
        setSpeedSqr(c.speedSqr);
        controller->update();
        EXPECT_NEAR(currentRate(), c.rate, 1e-4f) << c.minSpeed << ".." << c.maxSpeed << " at " << c.speedSqr;
    }
}

TEST_F(QXVelocityBasedEffectControllerTest, DisablingEndsTheSoundOnceAndLaterFramesDoNothing)
{
    std::unique_ptr<IZKController> const controller = make(settings(2.0f, 10.0f, {{u"fx/spray", u""}}));
    setSpeedSqr(9.0f);
    controller->update();
    // A second fast frame must not start the sound again, so the log holds one Play_Roll for both.
    controller->update();
    mBus.dispatchTargetedMessage(5, ZKUBoolMessage(QXMessageTypes::EnableVelocityEffects, false));
    controller->update();
    controller->update();
    mBus.dispatchTargetedMessage(5, ZKUMessage(QXMessageTypes::ChangeVelocityParticles));
    EXPECT_EQ(mHeard.sounds, (std::vector<std::string>{"Play_Roll", "Stop_Roll"})) << "a change while disabled";
    EXPECT_EQ(currentRate(), 0.0f);

    mBus.dispatchTargetedMessage(5, ZKUBoolMessage(QXMessageTypes::EnableVelocityEffects, true));
    controller->update();
    EXPECT_EQ(mHeard.sounds, (std::vector<std::string>{"Play_Roll", "Stop_Roll", "Play_Roll"}));
}

TEST_F(QXVelocityBasedEffectControllerTest, ChangingSwitchesSystemsAndFiresTheSwitchEffectOnlyWhereOneIsNamed)
{
    std::unique_ptr<IZKController> const controller =
        make(settings(2.0f, 10.0f, {{u"fx/spray", u"fx/pop"}, {u"fx/foam", u""}}));
    std::vector<std::string> fired;
    // The random source keeps returning index 0, yet the systems alternate, so a change draws from
    // the systems other than the current one. The effect is that of the system switched to: foam
    // names none, spray names fx/pop.
    for (int change = 0; change < 4; ++change)
    {
        mHeard.particles.clear();
        mBus.dispatchTargetedMessage(5, ZKUMessage(QXMessageTypes::ChangeVelocityParticles));
        fired.push_back(mHeard.particles.empty() ? "-" : mHeard.particles.front());
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"-", "fx/pop", "-", "fx/pop"}))
        << "creation chose spray, so the first change goes to foam";
}

TEST_F(QXVelocityBasedEffectControllerTest, SystemsThatDoNotLoadLeaveAControllerThatPlaysOnlyItsSound)
{
    // No resource is registered as fx/none, so the only pair has no system to play, but a
    // controller is still made.
    std::unique_ptr<IZKController> const controller = make(settings(2.0f, 10.0f, {{u"fx/none", u"fx/pop"}}));
    ASSERT_NE(controller, nullptr);
    setSpeedSqr(9.0f);
    controller->update();
    // The change stops the sound and the next update starts it again, hence the second Play_Roll.
    // With no system to switch to, fx/pop is not fired.
    mBus.dispatchTargetedMessage(5, ZKUMessage(QXMessageTypes::ChangeVelocityParticles));
    controller->update();
    EXPECT_TRUE(mAnnounced.heard.empty());
    EXPECT_TRUE(mHeard.particles.empty());
    EXPECT_EQ(mHeard.sounds, (std::vector<std::string>{"Play_Roll", "Stop_Roll", "Play_Roll"}));
}

TEST_F(QXVelocityBasedEffectControllerTest, ADescriptionWithoutPairsGetsNoControllerAndOneReport)
{
    // An empty list and a null description are treated alike, with no controller and one report
    // each. The first report has to name both the entity and the property.
    EXPECT_EQ(make(settings(2.0f, 10.0f, {})), nullptr);
    EXPECT_EQ(make(nullptr), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("\"ball\""), std::string::npos) << mErrors.reports[0];
    EXPECT_NE(mErrors.reports[0].find("ParticleToSwitchParticleMap"), std::string::npos) << mErrors.reports[0];
}
} // namespace
