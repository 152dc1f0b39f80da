/*
 * Drives the particle emitters through a simulator and checks what they give birth to, when they
 * end and how they are read, cloned and drawn. Most tests follow one path: an emitter is created
 * directly or read from XML, handed to a simulator, stepped, and judged by the live count and the
 * named channels of the particle stream. The simulator owns the emitters it is given and drops
 * those that have finished, so a raw pointer kept by a test is good only while its emitter is
 * still listed. The fixture's base class must have set up the factories and shared data before any
 * of this runs.
 */
#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/particle/ZKRParticleEmitterCone.h"
#include "render/particle/ZKRParticleEmitterConeAnim.h"
#include "render/particle/ZKRParticleEmitterManual.h"
#include "render/particle/ZKRParticleEmitterProxy.h"
#include "render/particle/ZKRParticleEmitterWaterWake.h"
#include "render/particle/ZKRParticleWaterSurfaceYEqual0.h"
#include "render/particle/ZKRParticleStream.h"

#include "ParticleTestSetUp.h"
#include "render/FakeRALDevice.h"
#include "render/RecordingShapeDraw.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Holds one system and one simulator for tests that need a single run; tests that loop over cases
// build a simulator for each, so that live counts do not add up across cases.
class ZKRParticleEmitterTest : public ParticleTestSetUp
{
protected:
    // A simulator of one system holding the emitter, stepped without modifiers.
    ZKRParticleSimulator& simulatorWith(ZKRParticleEmitter* emitter)
    {
        // The system is set before the emitter is added, and the tests with their own simulators
        // keep the same order. Ownership of the emitter passes to the simulator, so callers hand
        // over a new or released pointer.
        mSimulator.setSystem(&mSystem, true);
        mSimulator.addEmitter(emitter, true);
        return mSimulator;
    }
    std::unique_ptr<ZKRParticleEmitter> read(char const* xml)
    {
        // The document ends with this call, so the emitter returned must not depend on it. The
        // result is null when the factory finds no matching kind, which some tests expect.
        ZKUXMLDocument document;
        EXPECT_TRUE(document.loadData(xml)) << xml;
        return std::unique_ptr<ZKRParticleEmitter>(ZKRParticleEmitterFactory::readFromXML(document.getFirstChild()));
    }

    // Declared before the simulator, so it is destroyed after it and the simulator's pointer to it
    // stays valid to the end.
    ParticleTestSystem mSystem;
    ZKRParticleSimulator mSimulator;
};

// Several of these can write to one log, which then shows the order of the calls and not only that
// they happened. The log is held by reference and must outlive the callback.
class RecordingDeath final : public ZKRParticleEmitter::DeathCBObject
{
public:
    RecordingDeath(std::vector<std::string>& log, char const* name) : mLog(log), mName(name) {}
    void notifyDead(ZKRParticleEmitter const*) override { mLog.push_back(mName); }

private:
    std::vector<std::string>& mLog;
    char const* mName;
};
} // namespace

TEST_F(ZKRParticleEmitterTest, AConeCarriesTheFractionOfAParticleFromStepToStep)
{
    ZKRParticleSimulator& simulator = simulatorWith(new ZKRParticleEmitterCone);
    std::vector<int> made;
    for (int step = 0; step < 3; ++step)
    {
        int const before = simulator.getLiveCount();
        simulator.update(1.0f / 30.0f);
        // The difference equals the births only because no particle dies during these steps.
        made.push_back(simulator.getLiveCount() - before);
    }
    // The default cone makes 50 particles in a second, as the next test counts. Three steps of a
    // thirtieth therefore owe 1.67, 3.33 and 5 in total; rounded up that is 2, 4 and 5, so the
    // steps give 2, 2 and 1. Without the carried fraction each step would give the same number.
    EXPECT_EQ(made, (std::vector<int>{2, 2, 1}));
}

TEST_F(ZKRParticleEmitterTest, DefaultConeParticlesStartOnTheUnitDiscAndMoveAwayFromTheBase)
{
    ZKRParticleSimulator& simulator = simulatorWith(new ZKRParticleEmitterCone);
    for (int step = 0; step < 30; ++step)
    {
        simulator.update(1.0f / 30.0f);
    }
    ASSERT_EQ(simulator.getLiveCount(), 50);
    auto const* const velocity = simulator.getStream()->getAsInput<ZKUVector3>("velocity", ZKUVector3());
    for (int i = 0; i < simulator.getLiveCount(); ++i)
    {
        ZKUVector3 const& v = (*velocity)[i];
        float const speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        EXPECT_GT(v.z, 0.0f);
        // The limits widen a range of 10 to 15 by a hundredth, to leave room for rounding in the
        // square root and the normalised direction.
        EXPECT_GT(speed, 9.99f);
        EXPECT_LT(speed, 15.01f);
    }
}

TEST_F(ZKRParticleEmitterTest, NegativeOrZeroRatesAndProbabilitiesEmitNothing)
{
    for (char const* xml : {"<emitter type=\"1\"><param id=\"8\">-50</param></emitter>",
                            "<emitter type=\"1\"><param id=\"9\">0</param></emitter>",
                            "<emitter type=\"1\"><param id=\"8\">0</param></emitter>"})
    {
        auto emitter = read(xml);
        ASSERT_NE(emitter, nullptr) << xml;
        // The typed pointer is taken before ownership moves to the simulator, as the remainder is
        // read after the update while the cone is still held there.
        auto* const cone = static_cast<ZKRParticleEmitterCone*>(emitter.get());
        ZKRParticleSimulator simulator;
        simulator.setSystem(&mSystem, true);
        simulator.addEmitter(emitter.release(), true);
        // A whole second would give 50 particles at the default rate, so a count of 0 cannot come
        // from a step that was too short.
        simulator.update(1.0f);
        EXPECT_EQ(simulator.getLiveCount(), 0) << xml;
        // Nothing may be owed either, or a later step would start from a stale fraction.
        EXPECT_EQ(cone->getSpawnRemainder(), 0.0f) << xml;
    }
}

TEST_F(ZKRParticleEmitterTest, KindsAreFoundByNumberOrByNameWithoutRegardToCase)
{
    struct Case
    {
        char const* xml;
        int type;
    };
    // A number wins over a name when both are given: type 1 with the name of the animated cone
    // makes a plain cone. Here -1 stands for no emitter at all, as with a missing, unknown or base
    // kind.
    for (Case const& c : {Case{"<emitter name=\"animated cone\" handle=\"7\"/>", 4}, Case{"<emitter name=\"CONE\"/>", 1},
                          Case{"<emitter type=\"1\" name=\"Animated Cone\"/>", 1}, Case{"<emitter/>", -1},
                          Case{"<emitter type=\"3\"/>", -1}, Case{"<emitter type=\"0\"/>", -1},
                          Case{"<emitter name=\"Base\"/>", -1}})
    {
        auto const emitter = read(c.xml);
        EXPECT_EQ(emitter ? emitter->getType() : -1, c.type) << c.xml;
    }
    EXPECT_EQ(read("<emitter name=\"animated cone\" handle=\"7\"/>")->getHandle(), 7);
    ZKRParticleEmitterConeAnim animated;
    ZKRParticleEmitterCone cone;
    // An animated cone also passes as a plain cone, but not the other way round. Code that casts
    // after this question depends on that direction.
    EXPECT_TRUE(cone.canConvertTo(1));
    EXPECT_FALSE(cone.canConvertTo(4));
    EXPECT_TRUE(animated.canConvertTo(1));
    EXPECT_TRUE(animated.canConvertTo(4));
    EXPECT_FALSE(animated.canConvertTo(0));
}

TEST_F(ZKRParticleEmitterTest, AClonePassesOnHandleParametersAndKeys)
{
    // The values differ from one another, so a parameter copied into the wrong place would be
    // noticed.
    auto const source = read("<emitter type=\"4\" handle=\"5\"><param id=\"8\">12</param><param id=\"0\">1, 2, 3</param>"
                             "<birthrate looped=\"true\"><key time=\"1\" value=\"4\"/><key time=\"1\" value=\"6\"/></birthrate>"
                             "</emitter>");
    ASSERT_NE(source, nullptr);
    std::unique_ptr<ZKRParticleEmitter> const clone(ZKRParticleEmitterFactory::clone(source.get()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getHandle(), 5);
    ZKRParticleEmitter::Parameters parameters;
    clone->getParameters(parameters);
    ASSERT_EQ(parameters.size(), 11u);
    // The list index is not the id in the file: the value given under id 8 is found at index 3.
    EXPECT_EQ(*parameters[3].getFloat(), 12.0f);
    EXPECT_EQ(parameters[0].getVector()->z, 3.0f);
    auto& birthRate = static_cast<ZKRParticleEmitterConeAnim*>(clone.get())->getBirthRate();
    EXPECT_TRUE(clone->isLooping());
    // Time 0.5 comes before the time of 1 that both keys carry, so the first key's 4 applies and
    // the 6 has no part in it yet.
    EXPECT_FLOAT_EQ(birthRate.evaluate(0.5f), 4.0f);
    EXPECT_EQ(ZKRParticleEmitterFactory::clone(nullptr), nullptr);
}

TEST_F(ZKRParticleEmitterTest, AnAnimatedConeWhoseKeysRunOutIsDestroyedAndTellsItsCallbacksInOrder)
{
    auto emitter = read("<emitter type=\"4\"><birthrate><key time=\"1\" value=\"10\"/></birthrate></emitter>");
    ASSERT_NE(emitter, nullptr);
    std::vector<std::string> log;
    RecordingDeath first(log, "first");
    RecordingDeath second(log, "second");
    RecordingDeath removed(log, "removed");
    emitter->addDeathCallback(&first);
    // This one is registered between the other two, so taking it out also shows that the remaining
    // callbacks keep their order.
    emitter->addDeathCallback(&removed);
    emitter->addDeathCallback(&second);
    EXPECT_TRUE(emitter->removeDeathCallback(&removed));
    // A second removal finds nothing and says so, which lets a caller tell whether it was still
    // registered.
    EXPECT_FALSE(emitter->removeDeathCallback(&removed));
    ZKRParticleSimulator& simulator = simulatorWith(emitter.release());
    int steps = 0;
    // The limit of 100 makes an emitter that does not end fail the step count instead of hanging
    // the test.
    while (!simulator.getEmitters().empty() && steps < 100)
    {
        simulator.update(0.5f);
        ++steps;
    }
    // The only key lies at 1 and the steps reach 0.5, 1.0 and 1.5, so the third is the first to
    // pass it. At a rate of 10, each half-second step makes 5 particles, which gives 15 for the
    // three.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(simulator.getLiveCount(), 15) << "the step that passes the last key still emits at its rate";
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ZKRParticleEmitterTest, TheFastInverseSquareRootIsCloseToTheTrueOne)
{
    for (float x : {0.01f, 1.0f, 2.0f, 1234.5f})
    {
        // Multiplying by the true root turns the error into a relative one, so a single tolerance
        // suits both 0.01 and 1234.5.
        EXPECT_NEAR(ZKRParticleEmitterCone::fastInverseSqrt(x) * std::sqrt(x), 1.0f, 2e-3f) << x;
    }
}

TEST_F(ZKRParticleEmitterTest, AConesDebugDrawingShowsItsOuterConeRimAndInnerConeWhereGiven)
{
    auto const colour = [](float r, float g, float b) { return ZKUColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    ZKUTransform placed;
    placed.setTranslation(ZKUVector3(10.0f, 0.0f, 0.0f));
    // An inner radius of 0 means that there is no inner cone to draw, so its four lines must be
    // absent.
    for (float const inner : {0.5f, 0.0f})
    {
        // The cone has a radius of 2, lies in the plane of the x and z axes, and has its velocity
        // base one unit below the centre.
        std::string const xml = "<emitter type=\"1\"><param id=\"0\">0, 0, 0</param><param id=\"6\">1, 0, 0</param>"
                                "<param id=\"7\">0, 0, 1</param><param id=\"11\">" +
                                std::to_string(inner) +
                                "</param><param id=\"12\">2</param><param id=\"13\">0, -1, 0</param></emitter>";
        auto const cone = read(xml.c_str());
        ASSERT_NE(cone, nullptr);
        FakeRALDevice device;
        RecordingShapeDraw shapes;
        cone->debugDraw(placed, device, shapes);

        // The placement moves everything by 10 in x, so the base at (0, -1, 0) becomes the apex at
        // (10, -1, 0).
        ZKUVector3 const apex(10.0f, -1.0f, 0.0f);
        ZKUVector3 const centre(10.0f, 0.0f, 0.0f);
        std::vector<RecordingShapeDraw::Shape> expected;
        // A cone is drawn as four lines from the apex to the ends of the two axes on its rim. The
        // order of the rim points matters, since lines are compared one by one.
        auto const addCone = [&](float radius, ZKUColor const& c)
        {
            for (ZKUVector3 const& rim : {ZKUVector3(10.0f + radius, 0.0f, 0.0f), ZKUVector3(10.0f - radius, 0.0f, 0.0f),
                                          ZKUVector3(10.0f, 0.0f, radius), ZKUVector3(10.0f, 0.0f, -radius)})
            {
                expected.push_back({apex, rim, c});
            }
        };
        addCone(2.0f, colour(24, 96, 177));
        // These two lines mark the axes from the centre to the outer rim, and must come between
        // the outer and the inner cone.
        expected.push_back({centre, ZKUVector3(12.0f, 0.0f, 0.0f), colour(85, 159, 243)});
        expected.push_back({centre, ZKUVector3(10.0f, 0.0f, 2.0f), colour(85, 159, 243)});
        if (inner > 0.0f)
        {
            addCone(inner, colour(182, 18, 80));
        }
        // With an inner radius of 0.5 there are 4 + 2 + 4 = 10 lines, with 0 there are 6. The test
        // must stop on a mismatch, because the loop indexes the recorded lines by the expected
        // count.
        ASSERT_EQ(shapes.lines.size(), expected.size()) << inner;
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ(shapes.lines[i].centre, expected[i].centre) << inner << " line " << i;
            // A line is recorded in the general shape record: the centre field holds its start and
            // the size field its end.
            EXPECT_EQ(shapes.lines[i].size, expected[i].size) << inner << " line " << i;
            EXPECT_EQ(shapes.lines[i].colour, expected[i].colour) << inner << " line " << i;
        }
    }
}

namespace
{
ZKUTransform placedAt(ZKUVector3 const& position)
{
    ZKUTransform transform = ZKUTransform::identity();
    transform.setTranslation(position);
    return transform;
}

// Copies one channel of the particles now alive into a vector that later updates cannot change.
// Only the first entries up to the live count are read, and the type asked for must be the one the
// channel is stored with.
template <class T> std::vector<T> channelValues(ZKRParticleSimulator const& simulator, char const* name)
{
    auto const* const channel = simulator.getStream()->getAsInput<T>(name, T());
    std::vector<T> values;
    for (int i = 0; i < simulator.getLiveCount(); ++i)
    {
        values.push_back((*channel)[i]);
    }
    return values;
}
} // namespace

TEST_F(ZKRParticleEmitterTest, AManualEmitterMakesOneStillParticlePerTriggerAtTheLastPlaceGiven)
{
    auto* const manual = new ZKRParticleEmitterManual;
    ZKRParticleSimulator& simulator = simulatorWith(manual);
    simulator.update(0.1f);
    EXPECT_EQ(simulator.getLiveCount(), 0);
    for (float x : {1.0f, 2.0f, 3.0f})
    {
        // The transform is a local that ends before the update, so the emitter has to take what it
        // needs during the call.
        ZKUTransform const at = placedAt(ZKUVector3(x, 0.0f, 0.0f));
        EXPECT_EQ(manual->trigger(&at), nullptr);
    }
    simulator.update(0.1f);
    // Three triggers before one update give three particles, all at x = 3. The emitter counts the
    // triggers but remembers only the latest place, so the earlier 1 and 2 are lost.
    EXPECT_EQ(channelValues<ZKUVector3>(simulator, "position"), std::vector<ZKUVector3>(3, ZKUVector3(3, 0, 0)));
    EXPECT_EQ(channelValues<ZKUVector3>(simulator, "velocity"), std::vector<ZKUVector3>(3, ZKUVector3()));
    EXPECT_EQ(channelValues<unsigned char>(simulator, "tileu"), std::vector<unsigned char>(3, 0));
    EXPECT_EQ(channelValues<unsigned char>(simulator, "tilev"), std::vector<unsigned char>(3, 0));
    // A null transform still counts as a trigger but leaves the remembered place alone.
    manual->trigger(nullptr);
    simulator.update(0.1f);
    ASSERT_EQ(simulator.getLiveCount(), 4);
    EXPECT_EQ(channelValues<ZKUVector3>(simulator, "position")[3], ZKUVector3(3, 0, 0)) << "where it was last put";
    EXPECT_EQ(manual->getPending(), 0);
    EXPECT_EQ(simulator.getEmitters().size(), 1u) << "it never finishes by itself";

    // A fresh one emits at the origin; its tile counts go to files and clones.
    auto const read = this->read(R"(<emitter name="manual"><param id="0">4</param><param id="1">2</param></emitter>)");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getType(), 5);
    std::unique_ptr<ZKRParticleEmitter> const clone(ZKRParticleEmitterFactory::clone(read.get()));
    ZKRParticleEmitter::Parameters parameters;
    clone->getParameters(parameters);
    ASSERT_EQ(parameters.size(), 2u);
    // The parameter data is untyped, so the cast has to match the int behind it; the tile counts 4
    // and 2 must survive both the reading and the cloning.
    EXPECT_EQ(*static_cast<int const*>(parameters[0].mpData), 4);
    EXPECT_EQ(*static_cast<int const*>(parameters[1].mpData), 2);
}

TEST_F(ZKRParticleEmitterTest, AProxyEmitsItsQueueInOrderAndLivesOnlyWhileSomethingFeedsIt)
{
    auto* const proxy = new ZKRParticleEmitterProxy;
    ZKRParticleSimulator& simulator = simulatorWith(proxy);
    std::vector<std::string> log;
    RecordingDeath feeder(log, "feeder");
    // A registered death callback is what counts as feeding the proxy. Without one it would
    // already end at the first update.
    proxy->addDeathCallback(&feeder);
    proxy->queueParticle(ZKUVector3(1, 2, 3), ZKUVector3(0, 1, 0));
    proxy->queueParticle(ZKUVector3(4, 5, 6), ZKUVector3(0, 0, 1));
    simulator.update(0.1f);
    // Each particle's position and velocity must come out at the same index, in the order they
    // were queued.
    EXPECT_EQ(channelValues<ZKUVector3>(simulator, "position"),
              (std::vector<ZKUVector3>{ZKUVector3(1, 2, 3), ZKUVector3(4, 5, 6)}));
    EXPECT_EQ(channelValues<ZKUVector3>(simulator, "velocity"),
              (std::vector<ZKUVector3>{ZKUVector3(0, 1, 0), ZKUVector3(0, 0, 1)}));
    EXPECT_EQ(proxy->getQueuedCount(), 0u);
    ASSERT_EQ(simulator.getEmitters().size(), 1u);

    // Unfed, it still gives birth to what was queued, then ends.
    proxy->queueParticle(ZKUVector3(7, 8, 9), ZKUVector3());
    EXPECT_TRUE(proxy->removeDeathCallback(&feeder));
    // The proxy emits before it checks whether it is still fed, so the third particle is born in
    // the same step that ends it. The raw pointer is not used after this update.
    simulator.update(0.1f);
    EXPECT_EQ(simulator.getLiveCount(), 3);
    EXPECT_TRUE(simulator.getEmitters().empty());
    // The feeder was taken off before the proxy ended, so it must not be told.
    EXPECT_TRUE(log.empty());
}

TEST_F(ZKRParticleEmitterTest, AWaterWakeEmitsOnlyAtTheSurfaceAndLaysItsParticlesOnIt)
{
    // Still particles show where they start: on the water, lifted a little.
    char const* const still =
        R"(<emitter name="WaterWake"><param id="4">0</param><param id="5">0</param></emitter>)";
    struct Case
    {
        float height;
        int made;
        bool going;
    };
    // At 0.1 seconds and a rate of 50, a wake near the water makes 5 particles. Heights of 0.005
    // above and 0.01 below still count as at the surface, while 0.02 above does not; that wake
    // makes nothing and ends in its first step.
    for (Case const& c : {Case{0.005f, 5, true}, Case{-0.01f, 5, true}, Case{0.02f, 0, false}})
    {
        SCOPED_TRACE(c.height);
        ZKRParticleSimulator simulator;
        simulator.setSystem(&mSystem, true);
        ZKRParticleEmitter* const wake = read(still).release();
        ASSERT_NE(wake, nullptr);
        EXPECT_TRUE(wake->canConvertTo(4) && wake->canConvertTo(1));
        // The wake must be placed before the update, as its height is what decides whether it
        // emits.
        wake->setEmitterToWorld(placedAt(ZKUVector3(2.0f, c.height, 0.0f)));
        simulator.addEmitter(wake, true);
        simulator.update(0.1f);
        EXPECT_EQ(simulator.getLiveCount(), c.made);
        for (ZKUVector3 const& p : channelValues<ZKUVector3>(simulator, "position"))
        {
            // The height is the fixed lift above the water, not the emitter's own 0.005 or -0.01,
            // so particles from both heights lie in one plane.
            EXPECT_FLOAT_EQ(p.y, ZKRParticleEmitterWaterWake::kLift);
        }
        EXPECT_EQ(simulator.getEmitters().size(), c.going ? 1u : 0u) << "a wake that does not loop ends off the water";
    }

    // Moving particles start on the water plus their travel within the step.
    ZKRParticleSimulator& moving = simulatorWith(read(R"(<emitter type="6"/>)").release());
    moving.getEmitters()[0]->setEmitterToWorld(placedAt(ZKUVector3(0.0f, 0.005f, 0.0f)));
    moving.update(0.1f);
    ASSERT_EQ(moving.getLiveCount(), 5);
    std::vector<ZKUVector3> const velocities = channelValues<ZKUVector3>(moving, "velocity");
    std::vector<ZKUVector3> const positions = channelValues<ZKUVector3>(moving, "position");
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        // Taking off the lift and dividing by the vertical speed gives the time a particle has
        // already travelled. It must lie within the step of 0.1, with a little room for rounding,
        // which shows that births are spread over the step and that travel starts from the water.
        float const travelled = (positions[i].y - ZKRParticleEmitterWaterWake::kLift) / velocities[i].y;
        EXPECT_GT(travelled, 0.0f);
        EXPECT_LE(travelled, 0.1f + 1e-4f);
    }
}

TEST_F(ZKRParticleEmitterTest, AnAlignedWakeTurnsEachParticleAboutTheVerticalToItsDirection)
{
    ZKRParticleWaterSurfaceYEqual0 const water(0.01f);
    struct Case
    {
        char const* base; // the velocity base: particles leave it
        float angle;
    };
    // Particles leave the base, so a base at -x sends them towards +x and turns them by a quarter
    // turn, and one at +x turns them by the same amount the other way. A base at -z sends them
    // along +z, which is angle 0.
    for (Case const& c : {Case{"-1, 0, 0", std::numbers::pi_v<float> / 2}, Case{"1, 0, 0", -std::numbers::pi_v<float> / 2},
                          Case{"0, 0, -1", 0.0f}})
    {
        SCOPED_TRACE(c.base);
        ZKRParticleSimulator simulator;
        simulator.setSystem(&mSystem, true);
        auto* const wake = new ZKRParticleEmitterWaterWake(water);
        ZKUXMLDocument document;
        // A radius of 0 puts all starts at the centre, so the direction depends on the base alone;
        // parameter 14 switches the alignment on.
        std::string const xml = std::string(R"(<emitter><param id="12">0</param><param id="13">)") + c.base +
                                R"(</param><param id="14">1</param></emitter>)";
        ASSERT_TRUE(document.loadData(xml.c_str()));
        // The wake is built by hand to give it this water, so its parameters are read into it
        // directly and the element needs neither type nor name.
        wake->readFromXML(document.getFirstChild());
        wake->setEmitterToWorld(ZKUTransform::identity());
        simulator.addEmitter(wake, true);
        simulator.update(0.1f);
        ASSERT_GT(simulator.getLiveCount(), 0);
        // The lift tilts the direction up by less than a hundredth.
        EXPECT_NEAR(channelValues<float>(simulator, "angle")[0], c.angle, 0.01f);
    }
}

TEST_F(ZKRParticleEmitterTest, TheFlatWaterProjectsStraightDownOrUp)
{
    ZKRParticleWaterSurfaceYEqual0 const water(0.01f);
    ZKUVector3 out;
    // The point starts 2 below the surface, so this covers the way up; x and z must pass through
    // unchanged. The result lies at exactly 0, since the lift is added by the wake and not by the
    // water.
    EXPECT_TRUE(water.projectOnWaterSurface(ZKUVector3(3, -2, 5), out));
    EXPECT_EQ(out, ZKUVector3(3, 0, 5));
}
