// Particle-system files read into descriptions, the live systems made from them, and the particle
// manager that steps and drops them, all through the real factories.
#include "render/particle/ZKRParticleSystem.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/platform/SALWii.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/xml/XMLTestSupport.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/particle/ZKRParticleCollisionSpawn.h"
#include "render/particle/ZKRParticleEmitterProxy.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleRendererBasic.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "render/particle/ZKRParticleStream.h"
#include "render/particle/ZKRParticleSystemDescLoader.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"
#include "support/NullResourceManager.h"
#include "support/OfflinePropertyServices.h"
#include "support/RecordingErrorHandler.h"

#include "ParticleTestSetUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Hands the manager whatever frame time a test puts in delta. Its update does nothing, so the
// value stays until the test changes it.
class ParticleSystemFrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return delta; }
    void update() override {}
    float delta = 0.1f;
};

// A cone spawning ten particles a second that live one second.
constexpr char kSteadySimulator[] = R"(<steady handle="7">
  <emitter type="1"><param id="8">10</param></emitter>
  <modifier name="age"><param id="0">1</param><param id="1">1</param></modifier>
  <modifier name="Velocity"/>
  <renderer name="bASIC"><param id="0">0.5</param></renderer>
</steady>)";

// Error handler and SAL instance are global pointers to members of this fixture. The destructor's
// body unhooks them before the members are destroyed, so neither is left pointing at a dead
// object. The manager keeps the timekeeper it is given, so time is declared, and thus constructed,
// before it.
class ZKRParticleSystemTest : public ::testing::Test
{
protected:
    ZKRParticleSystemTest()
    {
        SAL::setInstance(&sal);
        ZKRParticleSimulator::setupStaticData();
        ZKRParticleErrors::setHandler(&errors);
        ZKRParticleMath::resetSeed();
    }
    ~ZKRParticleSystemTest() override
    {
        ZKRParticleErrors::setHandler(nullptr);
        ZKRParticleSimulator::teardownStaticData();
        SAL::setInstance(nullptr);
    }

    // Takes the path a file takes: parse, fill a description, create a live system from it. The
    // whole document is passed on and not its first child, because each top-level element becomes
    // a simulator. Reports carry the resource name t.psys. The document and this function's
    // reference to the description are gone on return, while the system is still in use.
    ZKURefCountedPtr<ZKRParticleSystem> make(std::string const& xml)
    {
        ZKUXMLDocument document;
        EXPECT_TRUE(document.loadData(xml.c_str()));
        ZKURefCountedPtr<ZKRParticleSystemDesc> const description(
            new ZKRParticleSystemDesc(ZKUResourceName(u"t.psys")));
        description->loadFromXML(&document, resources);
        return description->createSystem(ZKRParticleSystem::kAllocBucket);
    }

    SALWii sal; // names reports in 8-bit text
    ParticleSystemFrameTime time;
    ZKRParticleManager manager{time};
    NullResourceManager resources;
    RecordingErrorHandler errors;
};
} // namespace

TEST_F(ZKRParticleSystemTest, AFileGivesOneSimulatorPerElementWithHandlesNumberedInFileOrder)
{
    ZKURefCountedPtr<ZKRParticleSystem> const system =
        make(std::string("<!-- comments are no simulators -->") + kSteadySimulator + "<empty/>");
    ASSERT_EQ(system->getSimulators().size(), 2u);
    ZKRParticleSimulator const& first = *system->getSimulators()[0];
    // Numbering runs through the whole file: simulator 0, emitter 1, age 2, Velocity 3, renderer
    // 4, and so 5 for the second simulator.
    EXPECT_EQ(first.getHandle(), 0) << "the file's handle 7 is replaced";
    EXPECT_EQ(first.getEmitters()[0]->getHandle(), 1);
    EXPECT_EQ(first.getModifiers()[1]->getHandle(), 3);
    ASSERT_NE(first.getRenderer(), nullptr) << "names match without regard to case";
    EXPECT_EQ(first.getRenderer()->getType(), 1);
    EXPECT_EQ(first.getRenderer()->getHandle(), 4);
    EXPECT_EQ(system->getSimulators()[1]->getHandle(), 5)
        << "after the first's emitter, modifiers and renderer";
    EXPECT_EQ(system->getEmitter(1), first.getEmitters()[0]);

    // The empty simulator dies on the first update; the steady one goes on.
    EXPECT_TRUE(system->update(0.1f));
    EXPECT_EQ(system->getSimulators().size(), 1u);
    // The message is evaluated only when the check fails, and then there is a first report to
    // index.
    EXPECT_TRUE(errors.reports.empty()) << errors.reports[0];
}

// A renderer element replaces any earlier one, so one that cannot draw leaves none.
TEST_F(ZKRParticleSystemTest, RenderersThatCannotDrawAreReportedAndTheSimulatorStillSimulates)
{
    struct Case
    {
        char const* renderer;
        int type; // -1: none made
    };
    // Each case runs with nothing before the renderer and again after a good one of type 1. The
    // second round shows that a failed element also removes the renderer made earlier.
    for (char const* earlier : {"", R"(<renderer type="1"/>)"})
    {
        // Six elements give no renderer, whether by type, by name, by an unknown name or by naming
        // nothing. In the last case type 1 and the name Decal disagree, and the type decides
        // without a report.
        for (Case const& c :
             {Case{R"(<renderer type="0"/>)", -1}, Case{R"(<renderer type="6"/>)", -1},
              Case{R"(<renderer name="Segmented"/>)", -1}, Case{R"(<renderer name="base"/>)", -1},
              Case{R"(<renderer/>)", -1}, Case{R"(<renderer name="Sparkle"/>)", -1},
              Case{R"(<renderer type="1" name="Decal"/>)", 1}})
        {
            SCOPED_TRACE(std::string(earlier) + c.renderer);
            errors.reports.clear();
            ZKURefCountedPtr<ZKRParticleSystem> const system =
                make(std::string(R"(<s><emitter type="1"><param id="8">10</param></emitter>)") + earlier +
                     c.renderer + "</s>");
            ASSERT_EQ(system->getSimulators().size(), 1u);
            ZKRParticleRenderer const* const renderer = system->getSimulators()[0]->getRenderer();
            EXPECT_EQ(renderer != nullptr ? renderer->getType() : -1, c.type);
            EXPECT_EQ(errors.reports.size(), c.type == -1 ? 1u : 0u);
            EXPECT_TRUE(system->update(0.5f));
            // Ten births a second for half a second make 5, the same with and without a renderer.
            EXPECT_EQ(system->getLiveCount(), 5);
        }
    }
}

TEST_F(ZKRParticleSystemTest, MoreThanSixteenSimulatorsAreRefusedWithOneReport)
{
    std::string xml;
    // Two simulators past the limit of 16 are refused, yet they share one report.
    for (int i = 0; i < 18; ++i)
    {
        xml += "<s/>";
    }
    ZKURefCountedPtr<ZKRParticleSystem> const system = make(xml);
    EXPECT_EQ(system->getSimulators().size(), 16u);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("t.psys"), std::string::npos) << errors.reports[0];
}

TEST_F(ZKRParticleSystemTest, KilledEmittersLetTheParticlesPlayOutAndClonesKeepHandlesAndRenderers)
{
    ZKURefCountedPtr<ZKRParticleSystem> const system = make(kSteadySimulator);
    ASSERT_TRUE(system->update(0.5f));
    // The copy is taken while the original has live particles, so the zero count below shows that
    // particles stay behind while handles and renderer settings come along.
    ZKURefCountedPtr<ZKRParticleSystem> const copy = system->clone();
    ASSERT_NE(copy, nullptr);
    ZKRParticleSimulator const& cloned = *copy->getSimulators()[0];
    ASSERT_NE(cloned.getRenderer(), nullptr);
    EXPECT_EQ(cloned.getRenderer()->getHandle(), 4);
    ZKRParticleParameter::List parameters;
    // getParameters is not const, while the clone is held by a const reference, hence the cast;
    // the test only reads the value.
    const_cast<ZKRParticleRenderer*>(cloned.getRenderer())->getParameters(parameters);
    EXPECT_FLOAT_EQ(*parameters[0].getFloat(), 0.5f) << "the width is copied";
    EXPECT_EQ(copy->getLiveCount(), 0) << "a clone starts without particles";

    system->killEmittersNow();
    // Lives are exactly one second. Half a second after the kill the youngest particles are still
    // alive; after 0.5 + 0.6 = 1.1 s even those are past their life.
    EXPECT_TRUE(system->update(0.5f)) << "the live particles go on";
    EXPECT_GT(system->getLiveCount(), 0);
    EXPECT_FALSE(system->update(0.6f)) << "and the system ends once they are gone";
}

TEST_F(ZKRParticleSystemTest, TheManagerStepsWithTheFrameTimeAndDropsFinishedSystems)
{
    ZKURefCountedPtr<ZKRParticleSystem> const steady = make(kSteadySimulator);
    ZKURefCountedPtr<ZKRParticleSystem> const once = make(kSteadySimulator);
    ZKURefCountedPtr<ZKRParticleSystem> const twice = make(kSteadySimulator);
    // The order of adding matters below: once stands first, so its removal moves the others up
    // during the pass. The null is ignored, which leaves four entries, two of them the same
    // system.
    manager.add(once);
    manager.add(steady);
    manager.add(twice);
    manager.add(twice);
    manager.add(nullptr);
    ASSERT_EQ(manager.getSystems().size(), 4u);

    time.delta = 0.0f;
    manager.update();
    EXPECT_EQ(steady->getLiveCount(), 0) << "a paused frame changes nothing";

    time.delta = 0.5f;
    manager.update();
    EXPECT_EQ(steady->getLiveCount(), 5);
    // Both entries step the system by 0.5 s, so it lives through a full second in one frame: 2 * 5
    // births.
    EXPECT_EQ(twice->getLiveCount(), 10) << "a system held twice is stepped twice";

    // The first system finishes in this update; the ones after it are still stepped.
    once->killEmittersNow();
    once->setDieWhenEmpty(true);
    // The step is longer than a life, so the particles already alive all die. That empties once,
    // while steady swaps its old 5 for 1.5 * 10 = 15 new ones.
    time.delta = 1.5f;
    manager.update();
    ASSERT_EQ(manager.getSystems().size(), 3u);
    // If removing the first entry made the pass skip the one that moved into its place, steady
    // would still hold 5.
    EXPECT_EQ(manager.getSystems()[0].get(), steady.get());
    EXPECT_EQ(steady->getLiveCount(), 15) << "stepped in the same pass";
    // One reference is left, the local one, so the manager has given up its own.
    EXPECT_EQ(once->getRefCount(), 1) << "the holder's system stays valid";

    // The manager has already dropped this system, so the call must change nothing; only the next
    // one takes the list from 3 entries to 2.
    manager.removeIfPresent(once);
    manager.removeIfPresent(twice);
    EXPECT_EQ(manager.getSystems().size(), 2u) << "one entry of the twice-held system goes";
    manager.clear();
    EXPECT_TRUE(manager.getSystems().empty());
}

// A new system is taken on while the game updates and first stepped while a frame is drawn: the
// manager gives it its streams as it takes it on, so its first births and deaths take nothing.
TEST_F(ZKRParticleSystemTest, ASystemTakenOnHasItsStreamsAndItsFirstBirthsAndDeathsTakeNothing)
{
    ZKURefCountedPtr<ZKRParticleSystem> const system = make(kSteadySimulator);
    ASSERT_EQ(system->getSimulators().size(), 1u);
    ZKRParticleSimulator const& simulator = *system->getSimulators()[0];
    // Creating a system does not yet give its simulators a stream; that happens in the manager's
    // add.
    EXPECT_EQ(simulator.getStream(), nullptr);
    manager.add(system);
    ASSERT_NE(simulator.getStream(), nullptr);
    EXPECT_EQ(simulator.getStream()->getCapacity(), static_cast<unsigned int>(ZKRParticleSimulator::kBatchSize));

    // The readings are taken after add, where the stream is made, so the thirty frames must get by
    // with that first batch.
    unsigned long const before = hostAllocations();
    auto const managed = memoryManagerUse();
    for (int frame = 0; frame < 30; ++frame)
    {
        manager.update();
    }
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managed);
    // Thirty frames of 0.1 s bring 30 births, but with lives of one second only about ten
    // particles are alive at a time. A count below 20 therefore proves deaths.
    EXPECT_GT(simulator.getLiveCount(), 5) << "particles were born";
    EXPECT_LT(simulator.getLiveCount(), 20) << "and the first of them died";
}

TEST_F(ZKRParticleSystemTest, BirthRatesPastWhatASimulatorHoldsAreCappedWithOneReport)
{
    struct Case
    {
        char const* rate;
        int live;
        std::size_t reports;
    };
    // Both large rates exceed what a 32-bit int can hold, so the limit has to apply before the
    // number is converted. A rate that is not a number, or is infinite, gives no births and no
    // report, rather than the cap.
    for (Case const& c :
         {Case{"1e12", ZKRParticleSimulator::kMaxParticles, 1},
          Case{"1e30", ZKRParticleSimulator::kMaxParticles, 1}, Case{"nan", 0, 0}, Case{"inf", 0, 0}})
    {
        SCOPED_TRACE(c.rate);
        errors.reports.clear();
        ZKURefCountedPtr<ZKRParticleSystem> const system =
            make(std::string(R"(<s><emitter type="1"><param id="8">)") + c.rate + "</param></emitter></s>");
        // The second step asks for more births from a simulator that is already full, and must not
        // report again.
        system->update(1.0f);
        system->update(1.0f);
        EXPECT_EQ(system->getLiveCount(), c.live);
        EXPECT_EQ(errors.reports.size(), c.reports);
    }
}

TEST_F(ZKRParticleSystemTest, ANameWithoutAnXMLFileOrBytesThatAreNoXMLGiveNoDescriptionAndAReport)
{
    ZKRParticleSystemDescLoader const loader;
    ZKUTemplatedResourceFactory<ZKRParticleSystemDesc> factory;
    NullFileSystem fileSystem;
    ZKUnicodeString const path(u"Particles/Gone.psys");
    // Loading by name has to get the file from the file system, and loading from an open file goes
    // straight to the bytes. Either failure returns null and adds one report naming the resource,
    // in call order.
    EXPECT_EQ(loader.load(ZKUResourceName(u"Particles/Gone.psys"), path, fileSystem, factory, resources, nullptr),
              nullptr);
    std::string const bytes = "<unclosed";
    MemoryFile file(bytes);
    EXPECT_EQ(loader.load(ZKUResourceName(u"Particles/Bad.psys"), file, factory, resources,
                          ZKRParticleSystemDescLoader::kAllocBucket),
              nullptr);
    ASSERT_EQ(errors.reports.size(), 2u);
    EXPECT_NE(errors.reports[0].find("Particles/Gone.psys"), std::string::npos) << errors.reports[0];
    EXPECT_NE(errors.reports[1].find("Particles/Bad.psys"), std::string::npos) << errors.reports[1];
}

namespace
{
// Drops fall from a horizontal disc at y = 1 at ten a second; a spawner at the plane y = planeY has
// two ripples born through the proxy named by its "proxy" handle for every drop that reaches it,
// spread over the plane.
// Handles in file order: drops 0, cone 1, Velocity 2, Age 3, spawner 4; ripples 5, proxy 6.
std::string splash(char const* proxyHandle, float life = 100.0f, float planeY = 0.0f)
{
    // The proxy handle is text so that a test can pass a number no int holds. The two floats are
    // written by std::to_string with six decimals, so 0.15 becomes 0.150000. One value serves as
    // both shortest and longest life, which makes every drop live equally long.
    return std::string(R"(<drops>
  <emitter type="1"><param id="0">0, 1, 0</param><param id="13">0, 2, 0</param><param id="6">1, 0, 0</param>
    <param id="7">0, 0, 1</param><param id="4">10</param><param id="5">10</param><param id="8">10</param></emitter>
  <modifier name="Velocity"/>
  <modifier name="Age"><param id="0">)") +
           std::to_string(life) + "</param><param id=\"1\">" + std::to_string(life) + R"(</param></modifier>
  <modifier name="Collision Spawn"><param id="1">)" +
           std::to_string(planeY) + R"(</param><param id="2">1</param><param id="3">2</param>
    <param id="4">2</param><param id="9">0, 0, 1</param><param id="12">)" +
           proxyHandle + R"(</param></modifier>
</drops>
<ripples><emitter name="Proxy"/></ripples>)";
}

// Finds the spawner by its type, 13, since modifiers are sorted and their place in the file does
// not tell their place in the list. Only the first simulator, the drops, is searched. Callers rely
// on the type for their static_cast and must check for null first.
ZKRParticleModifier* spawnerOf(ZKRParticleSystem const& system)
{
    for (ZKRParticleModifier* modifier : system.getSimulators()[0]->getModifiers())
    {
        if (modifier->getType() == 13)
        {
            return modifier;
        }
    }
    return nullptr;
}
} // namespace

TEST_F(ZKRParticleSystemTest, ALiveSpawnerFindsItsProxyAndEachDropThatReachesThePlaneBringsTwoRipples)
{
    struct Case
    {
        char const* name;
        float life;
        float planeY;
        bool ripples;
    };
    for (Case const& c : {Case{"drops reach the water", 100.0f, 0.0f, true},
                          Case{"drops die in the air", 0.15f, -100.0f, false}})
    {
        SCOPED_TRACE(c.name);
        ZKURefCountedPtr<ZKRParticleSystem> const system = make(splash("6", c.life, c.planeY));
        ASSERT_EQ(system->getSimulators().size(), 2u);
        auto const* const spawner = static_cast<ZKRParticleCollisionSpawn const*>(spawnerOf(*system));
        ASSERT_NE(spawner, nullptr);
        // The handle in the file is only a number; by the time the system is handed out it must
        // have been turned into a pointer to the proxy in the other simulator.
        ASSERT_NE(spawner->getEmitter(), nullptr) << "the clone kept the file's handle";
        EXPECT_EQ(spawner->getEmitter(), system->getEmitter(6));
        int dropsMade = 0;
        for (int step = 0; step < 20; ++step)
        {
            // Ten a second in steps of 0.1 s is one drop per step, so dropsMade can be counted
            // along with the steps.
            ASSERT_TRUE(system->update(0.1f));
            ++dropsMade;
        }
        int const dropsLeft = system->getSimulators()[0]->getLiveCount();
        int const ripples = system->getSimulators()[1]->getLiveCount();
        // Some drops must have gone, or the next check would compare zero with zero.
        EXPECT_LT(dropsLeft, dropsMade);
        // Ripples have no Age modifier and never die, so the live count is all that were born. If
        // 2 of 20 drops were left, 18 landed and there must be 36 ripples. In the second case the
        // drops go by age, above a plane far below, and bring none.
        EXPECT_EQ(ripples, c.ripples ? 2 * (dropsMade - dropsLeft) : 0);
        auto const* const position = system->getSimulators()[1]->getStream()->getAsInput<ZKUVector3>("position", {});
        for (int i = 0; i < ripples; ++i)
        {
            EXPECT_NEAR((*position)[i].y, 0.0f, 1e-4f) << "ripples start on the plane";
        }
        EXPECT_TRUE(errors.reports.empty());
    }
}

TEST_F(ZKRParticleSystemTest, ASpawnerWithoutAProxyLetsDropsThroughWhateverItsHandleNamed)
{
    // 1 names the cone: no proxy, so the cone is neither taken for one nor registered with.
    for (char const* handle : {"1", "99", "4294967295"})
    {
        SCOPED_TRACE(handle);
        ZKURefCountedPtr<ZKRParticleSystem> const system = make(splash(handle));
        auto const* const spawner = static_cast<ZKRParticleCollisionSpawn const*>(spawnerOf(*system));
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->getEmitter(), nullptr);
        // Emitter 1 is the cone; a spawner that had registered with it would show up here as a
        // death callback.
        EXPECT_FALSE(system->getEmitter(1)->hasDeathCallbacks());
        for (int step = 0; step < 10; ++step)
        {
            system->update(0.1f);
        }
        // Ten steps make ten drops, and all are still there, so none was taken away at the plane.
        EXPECT_EQ(system->getSimulators()[0]->getLiveCount(), 10) << "drops fall through the plane";
        EXPECT_EQ(system->getSimulators().size(), 1u) << "the unfed proxy ended at its first step";
    }

    // A proxy destroyed first tells its spawner, which from then on lets drops through.
    ZKURefCountedPtr<ZKRParticleSystem> const system = make(splash("6"));
    auto const* const spawner = static_cast<ZKRParticleCollisionSpawn const*>(spawnerOf(*system));
    system->update(0.1f);
    // This removes the emitters of both simulators, the cone as well as the proxy. With no more
    // births, an unchanged count over the next two steps means that no drop is taken at the plane.
    system->killEmittersNow();
    EXPECT_EQ(spawner->getEmitter(), nullptr);
    int const drops = system->getSimulators()[0]->getLiveCount();
    system->update(0.1f);
    system->update(0.1f);
    EXPECT_EQ(system->getSimulators()[0]->getLiveCount(), drops);
}

TEST_F(ZKRParticleSystemTest, ADestroyedSpawnerLeavesItsProxyToEndAtItsNextStep)
{
    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    simulator.setSystem(&system, true);
    auto* const proxy = new ZKRParticleEmitterProxy;
    simulator.addEmitter(proxy, true);
    // The spawner belongs to the test and not to a simulator, so it can be destroyed while the
    // proxy lives on. Being declared after the simulator, it would also go first if the test ended
    // early.
    auto spawner = std::make_unique<ZKRParticleCollisionSpawn>();
    EXPECT_TRUE(spawner->setEmitter(proxy, true));
    EXPECT_TRUE(spawner->setEmitter(proxy, true)) << "the one held already";
    // A proxy gives birth to nothing by itself, but while a spawner holds it the simulator must
    // keep it. Once the spawner is gone, the next update removes it.
    simulator.update(0.1f);
    EXPECT_EQ(simulator.getEmitters().size(), 1u);
    spawner.reset();
    simulator.update(0.1f);
    EXPECT_TRUE(simulator.getEmitters().empty());
}

TEST_F(ZKRParticleSystemTest, KindsNoFactoryMakesAreReportedOncePerNameAndFile)
{
    // Six elements name something no factory makes, but they give three reports: emitter Sparkle,
    // modifier Sparkle and modifier 77. Emitters and modifiers count separately, while the emitter
    // Sparkle in the second simulator repeats the first one's name in the same file.
    std::string const xml = R"(<s><emitter name="Sparkle"/><emitter name="Sparkle"/><modifier name="Sparkle"/>
        <modifier type="77"/><modifier type="77"/><emitter type="1"/></s><t><emitter name="Sparkle"/></t>)";
    ZKURefCountedPtr<ZKRParticleSystem> const system = make(xml);
    ASSERT_EQ(errors.reports.size(), 3u);
    EXPECT_NE(errors.reports[0].find("t.psys"), std::string::npos) << errors.reports[0];
    EXPECT_NE(errors.reports[0].find("emitter"), std::string::npos) << errors.reports[0];
    EXPECT_NE(errors.reports[0].find("Sparkle"), std::string::npos) << errors.reports[0];
    EXPECT_NE(errors.reports[1].find("modifier"), std::string::npos) << errors.reports[1];
    EXPECT_NE(errors.reports[2].find("77"), std::string::npos) << errors.reports[2];
    EXPECT_EQ(system->getSimulators()[0]->getEmitters().size(), 1u);
    make(xml);
    EXPECT_EQ(errors.reports.size(), 6u) << "each reading of a file reports its own";
}

TEST_F(ZKRParticleSystemTest, WarmFramesOfDropsLandingAndRipplesBornTakeNothing)
{
    ZKURefCountedPtr<ZKRParticleSystem> const system = make(splash("6"));
    manager.add(system);
    // The warm-up lets drops reach the plane steadily, so that each measured frame has a birth, a
    // landing and two ripples.
    for (int frame = 0; frame < 5; ++frame)
    {
        manager.update();
    }
    int const ripplesBefore = system->getSimulators()[1]->getLiveCount();
    unsigned long const before = hostAllocations();
    auto const managed = memoryManagerUse();
    for (int frame = 0; frame < 10; ++frame)
    {
        manager.update();
    }
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managed);
    // Ten frames with one landing each bring 10 * 2 = 20 ripples, which shows that the frames that
    // took no memory did the full work.
    EXPECT_EQ(system->getSimulators()[1]->getLiveCount(), ripplesBefore + 20) << "a drop landed each frame";
    manager.clear();
}
