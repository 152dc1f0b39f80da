/*
 * Checks the helpers around particle systems: capped rate and speed, loading by name, switching,
 * stopping what an entity holds, and an effect driven by a mesh modification. Tests act on a
 * helper and then read the fake system underneath, since the helpers write through to its
 * emitters. The switcher and the mesh effect also announce their systems on the bus and withdraw
 * them when destroyed. The fixture's recorder keeps those announcements in order, so such a helper
 * must be destroyed inside the test before its withdrawals can be checked.
 */
#include "core/math/IZKURandom.h"
#include "entity/EntityTestSupport.h"
#include "entity/particle/ParticleFakes.h"
#include "entity/particle/ZKOnMeshTransformParticleEffect.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "entity/particle/ZKParticleSystemStopper.h"
#include "entity/particle/ZKSwitchableParticleManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ZKParticleSystemSupportTest : public EntityTest
{
protected:
    static ZKURefCountedPtr<ZKRParticleSystem> system(std::vector<EmitterValues> const& emitters)
    {
        return new FakeParticleSystem(ZKUResourceName(u"fx/spray"), emitters);
    }

    ParticleResources mResources;
    ParticleAnnouncements mAnnounced{mBus};
};

// Returns the same index every time.
class FixedRandom : public IZKURandom
{
public:
    explicit FixedRandom(int index) : mIndex(index) {}
    int getRandomInteger() const override { return mIndex; }
    float getRandomFloat() const override { return 0.0f; }
    // The bounds are ignored, so a test must pick an index that is valid for the number of things
    // being chosen from.
    int getRandomInteger(int, int) const override { return mIndex; }
    float getRandomFloat(float a, float) const override { return a; }
    int chooseIndex(unsigned long) const override { return mIndex; }

private:
    int mIndex;
};

TEST_F(ZKParticleSystemSupportTest, RateAndSpeedAreCappedAtTheValuesTheEmittersWereMadeWith)
{
    struct Case
    {
        char const* what;
        void (*apply)(ZKParameterizableParticleSystem&);
        float rate, minSpeed, maxSpeed;
    };
    // Both emitters start at rate 8 and speeds 1 to 4. A rate of 50 is cut to 8 and half gives 4;
    // a speed of 9 is cut to 4 and a quarter gives 1. Setting a speed writes the minimum and the
    // maximum alike, so the original spread is lost.
    Case const cases[] = {
        {"rate above the initial", [](auto& s) { s.setRateToSpawn(50.0f); }, 8.0f, 1.0f, 4.0f},
        {"rate below", [](auto& s) { s.setRateToSpawn(3.0f); }, 3.0f, 1.0f, 4.0f},
        {"rate as half", [](auto& s) { s.setRateToSpawnAsPercentage(0.5f); }, 4.0f, 1.0f, 4.0f},
        {"speed above the maximum", [](auto& s) { s.setSpeed(9.0f); }, 8.0f, 4.0f, 4.0f},
        {"speed below", [](auto& s) { s.setSpeed(2.5f); }, 8.0f, 2.5f, 2.5f},
        {"speed as a quarter", [](auto& s) { s.setSpeedAsPercentage(0.25f); }, 8.0f, 1.0f, 1.0f},
    };
    for (Case const& c : cases)
    {
        // Made anew for each case, because the caps come from the values the emitters hold when
        // they are wrapped.
        ZKURefCountedPtr<ZKRParticleSystem> const made = system({{8.0f, 1.0f, 4.0f}, {8.0f, 1.0f, 4.0f}});
        FakeParticleSystem& emitters = fake(made);
        ZKParameterizableParticleSystem parameterizable(made);

        c.apply(parameterizable);

        for (unsigned long index = 0; index < 2; ++index)
        {
            EmitterValues const& values = emitters.emitter(index);
            EXPECT_EQ(*values.rate, c.rate) << c.what;
            EXPECT_EQ(*values.minSpeed, c.minSpeed) << c.what;
            EXPECT_EQ(*values.maxSpeed, c.maxSpeed) << c.what;
        }
    }
}

TEST_F(ZKParticleSystemSupportTest, TheLastEmittersMaximaStand)
{
    // One pair of caps serves the whole system, and the last emitter sets it: 100 becomes rate 6
    // and speed 2 even on the first emitter, which began at 8 and 4.
    ZKURefCountedPtr<ZKRParticleSystem> const made = system({{8.0f, 1.0f, 4.0f}, {6.0f, 0.5f, 2.0f}});
    ZKParameterizableParticleSystem parameterizable(made);

    parameterizable.setRateToSpawn(100.0f);
    parameterizable.setSpeed(100.0f);

    EXPECT_EQ(*fake(made).emitter(0).rate, 6.0f);
    EXPECT_EQ(*fake(made).emitter(0).maxSpeed, 2.0f);
}

// A one-shot emitter (a puff of dust) leaves its system when it has finished; what is written after
// goes only to the emitters still there, capped as before.
TEST_F(ZKParticleSystemSupportTest, AnEmitterThatFinishedIsNoLongerWritten)
{
    ZKURefCountedPtr<ZKRParticleSystem> const made = system({{8.0f, 1.0f, 4.0f}, {6.0f, 0.5f, 2.0f}});
    ZKParameterizableParticleSystem parameterizable(made);
    // The remaining emitter moves down to index 0, so an emitter count kept from construction
    // would no longer fit. Its rate is still capped at 6, while the speed of 1.5 is under the cap
    // of 2 and passes as it is.
    fake(made).finishEmitter(0);

    parameterizable.setRateToSpawn(100.0f);
    parameterizable.setSpeed(1.5f);

    EmitterValues const& left = fake(made).emitter(0);
    EXPECT_EQ(*left.rate, 6.0f);
    EXPECT_EQ(*left.minSpeed, 1.5f);
    EXPECT_EQ(*left.maxSpeed, 1.5f);
}

TEST_F(ZKParticleSystemSupportTest, ASystemIsTurnedOnlyWhenItsEmittersHaveADirection)
{
    ZKUVector3 const position(1.0f, 2.0f, 3.0f);
    ZKUVector3 const towardsX(1.0f, 0.0f, 0.0f);

    ZKURefCountedPtr<ZKRParticleSystem> const plain = system({{1.0f, 1.0f, 1.0f}});
    ZKParameterizableParticleSystem(plain).setTransform(position, towardsX);
    ZKUTransform translated;
    translated.setTranslation(position);
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_EQ(fake(plain).transform(row, col), translated(row, col)) << row << "," << col;
        }
    }

    // Both direction vectors lie along +Z, with lengths 3 and 1. The turn has to carry +Z onto +X
    // and still set the position.
    EmitterValues upwards{1.0f, 1.0f, 1.0f, ZKUVector3(0.0f, 0.0f, 3.0f), ZKUVector3(0.0f, 0.0f, 1.0f)};
    ZKURefCountedPtr<ZKRParticleSystem> const pointed = system({upwards});
    ZKParameterizableParticleSystem(pointed).setTransform(position, towardsX);
    ZKUVector3 const forward = fake(pointed).transform.transformDirection(ZKUVector3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_EQ(fake(pointed).transform.getTranslation().y, 2.0f);
}

TEST_F(ZKParticleSystemSupportTest, ANameThatFailedToLoadIsNeverLoadedAgain)
{
    ZKUResourceName const good = mResources.add(u"fx/spray");
    ZKUResourceName const missing(u"fx/none");
    ZKParticleSystemLoader const loader(mResources);

    // Two requests for the missing name cost one load, as the failure is remembered. Two for the
    // good name cost two, because a loaded system is not shared.
    EXPECT_FALSE(loader.createParticleSystem(missing));
    EXPECT_FALSE(loader.createParticleSystem(missing));
    ZKURefCountedPtr<ZKRParticleSystem> const first = loader.createParticleSystem(good);
    ZKURefCountedPtr<ZKRParticleSystem> const second = loader.createParticleSystem(good);

    EXPECT_EQ(mResources.loads[missing], 1);
    EXPECT_EQ(mResources.loads[good], 2);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()) << "every request makes a system of its own";
}

class ZKSwitchableParticleManagerTest : public ZKParticleSystemSupportTest
{
protected:
    ZKSwitchableParticleManagerTest()
    {
        mResources.add(u"fx/rain", {{10.0f, 1.0f, 1.0f}});
        mResources.add(u"fx/snow", {{20.0f, 1.0f, 1.0f}});
    }
    static float rateOf(ZKParameterizableParticleSystem const* system)
    {
        return *fake(system->getParticleSystem()).emitter(0).rate;
    }
    std::string current() const
    {
        ZKParameterizableParticleSystem const* const system = mSwitcher->getCurrentParticles();
        return system == nullptr ? "none"
                                 : (system->getParticleSystem()->getResourceName() == rain ? "rain" : "snow");
    }

    ZKUResourceName const rain{u"fx/rain"};
    ZKUResourceName const snow{u"fx/snow"};
    // Held by pointer so that a test can destroy the switcher early and then look at the
    // withdrawals while the bus and the recorder live on.
    std::unique_ptr<ZKSwitchableParticleManager> mSwitcher =
        std::make_unique<ZKSwitchableParticleManager>(mBus, mResources);
};

TEST_F(ZKSwitchableParticleManagerTest, SwitchingLoadsOnceAndStopsTheOldSystemSpawning)
{
    mSwitcher->setParticleSystem(rain);
    ZKParameterizableParticleSystem* const rainy = mSwitcher->getCurrentParticles();
    ASSERT_NE(rainy, nullptr);
    // 7 differs from both the loaded rate of 10 and the stopped rate of 0, so a reload or a stop
    // caused by repeating the name would show.
    rainy->setRateToSpawn(7.0f);

    mSwitcher->setParticleSystem(rain);
    EXPECT_EQ(rateOf(rainy), 7.0f) << "the current name changes nothing";

    mSwitcher->setParticleSystem(snow);
    EXPECT_EQ(current(), "snow");
    EXPECT_EQ(rateOf(rainy), 0.0f);
    mSwitcher->setParticleSystem(rain);
    // Coming back finds the first system again: the same pointer, one load and no third
    // announcement.
    EXPECT_EQ(mSwitcher->getCurrentParticles(), rainy);
    EXPECT_EQ(mResources.loads[rain], 1);
    ASSERT_EQ(mAnnounced.heard.size(), 2u);
    EXPECT_TRUE(mAnnounced.heard[0].registering && mAnnounced.heard[1].registering);

    mSwitcher->setParticleSystem(ZKUResourceName(u"fx/none"));
    EXPECT_EQ(current(), "none");
    EXPECT_EQ(rateOf(rainy), 0.0f);
}

TEST_F(ZKSwitchableParticleManagerTest, ARandomSwitchAmongTwoAlwaysSwitches)
{
    mSwitcher->addInactiveParticleSystem(rain);
    mSwitcher->addInactiveParticleSystem(snow);
    mSwitcher->setParticleSystem(rain);

    // With two systems known, either index could be the current one. Whichever is drawn, the
    // switcher has to end on the other system.
    for (int draw : {0, 1, 0, 1})
    {
        std::string const before = current();
        mSwitcher->switchToRandomParticleSystem(FixedRandom(draw));
        EXPECT_NE(current(), before) << "draw " << draw;
    }
}

TEST_F(ZKSwitchableParticleManagerTest, InactiveSystemsDoNotSpawnAndAllAreWithdrawnOnDestruction)
{
    mSwitcher->addInactiveParticleSystem(rain);
    mSwitcher->addInactiveParticleSystem(ZKUResourceName(u"fx/none"));
    EXPECT_EQ(current(), "none");
    ASSERT_EQ(mAnnounced.heard.size(), 1u);
    EXPECT_EQ(*fake(mAnnounced.heard[0].system).emitter(0).rate, 0.0f);
    mSwitcher->setParticleSystem(snow);

    mSwitcher.reset();

    // Two registrations are followed by two withdrawals in the same order, rain and then snow. The
    // name that failed to load was not announced at all.
    ASSERT_EQ(mAnnounced.heard.size(), 4u);
    EXPECT_FALSE(mAnnounced.heard[2].registering);
    EXPECT_EQ(mAnnounced.heard[2].system, mAnnounced.heard[0].system);
    EXPECT_FALSE(mAnnounced.heard[3].registering);
    EXPECT_EQ(mAnnounced.heard[3].system, mAnnounced.heard[1].system);
}

TEST_F(ZKParticleSystemSupportTest, StoppingKillsTheHeldSystemsAndLeavesTheVectorEmpty)
{
    ZKURefCountedPtr<ZKEntity> const entity = build(7);
    ZKParticleSystemStopper const stopper;
    ZKURefCountedPtr<ZKRParticleSystem> first = system({});
    ZKURefCountedPtr<ZKRParticleSystem> second = system({});
    ZKURefCountedPtr<ZKRParticleSystem> kept = system({});

    stopper.stop(entity.get());
    stopper.remove(*entity, first);
    EXPECT_FALSE(entity->getPropertyVector(kStoppableParticleSystemsToken)) << "nothing is added by either";

    stopper.add(*entity, first);
    stopper.add(*entity, second);
    stopper.add(*entity, kept);
    EXPECT_EQ(first->getRefCount(), 2) << "the entity holds a reference";
    stopper.remove(*entity, second);
    EXPECT_EQ(second->getRefCount(), 1);

    // Stopping kills what is still held, so the system removed earlier is spared. The vector stays
    // on the entity but is emptied, which drops its references and brings first back to a count of
    // 1.
    stopper.stop(entity.get());

    EXPECT_EQ(fake(first).kills, 1);
    EXPECT_EQ(fake(kept).kills, 1);
    EXPECT_EQ(fake(second).kills, 0);
    ZKURefCountedPtr<IZKPropertyVector> const held =
        entity->getPropertyVector(kStoppableParticleSystemsToken);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->size(), 0u);
    EXPECT_EQ(first->getRefCount(), 1);
}

TEST_F(ZKParticleSystemSupportTest, AnOnMeshEffectScalesItsSystemByTheModificationAmount)
{
    ZKURefCountedPtr<ZKRParticleSystem> const made = system({{1.5f, 3.0f, 5.0f}});
    {
        ZKOnMeshTransformParticleEffect effect(mBus, new ZKParameterizableParticleSystem(made));
        EXPECT_EQ(*fake(made).emitter(0).rate, 0.0f) << "starts not spawning";

        // An amount of 0.02 asks for 2.0 of both rate and speed. The rate is capped at 1.5, but
        // the speed is under its cap of 5, so 2.0 stands for minimum and maximum even though the
        // minimum began at 3.
        effect.updateTransformModification(0.02f, ZKUVector3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(*fake(made).emitter(0).rate, 1.5f) << "2.0 capped at the initial rate";
        EXPECT_FLOAT_EQ(*fake(made).emitter(0).minSpeed, 2.0f);
        EXPECT_FLOAT_EQ(*fake(made).emitter(0).maxSpeed, 2.0f);

        // The clone has to bring and announce a system of its own, or two effects would write to
        // the same emitters. It starts at rate 0 rather than taking over the current 1.5.
        std::unique_ptr<IZKRMeshTransformModifier> const copy(effect.clone());
        ASSERT_EQ(mAnnounced.heard.size(), 2u);
        ZKRParticleSystem* const cloned = mAnnounced.heard[1].system;
        EXPECT_NE(cloned, made.get());
        EXPECT_EQ(*static_cast<FakeParticleSystem&>(*cloned).emitter(0).rate, 0.0f);
    }
    // Locals die in reverse order at the end of the block, so the clone withdraws its system first
    // and the original effect follows with made.
    ASSERT_EQ(mAnnounced.heard.size(), 4u);
    EXPECT_FALSE(mAnnounced.heard[2].registering);
    EXPECT_FALSE(mAnnounced.heard[3].registering);
    EXPECT_EQ(mAnnounced.heard[3].system, made.get());
}
} // namespace
