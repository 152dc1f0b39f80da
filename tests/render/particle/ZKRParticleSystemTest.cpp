// Particle-system files read into descriptions, the live systems made from them, and the particle
// manager that steps and drops them, all through the real factories.
#include "render/particle/ZKRParticleSystem.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/platform/SALWii.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/xml/XMLTestSupport.h"
#include "core/xml/ZKUXMLDocument.h"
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

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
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
    for (char const* earlier : {"", R"(<renderer type="1"/>)"})
    {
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
            EXPECT_EQ(system->getLiveCount(), 5);
        }
    }
}

TEST_F(ZKRParticleSystemTest, MoreThanSixteenSimulatorsAreRefusedWithOneReport)
{
    std::string xml;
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
    ZKURefCountedPtr<ZKRParticleSystem> const copy = system->clone();
    ASSERT_NE(copy, nullptr);
    ZKRParticleSimulator const& cloned = *copy->getSimulators()[0];
    ASSERT_NE(cloned.getRenderer(), nullptr);
    EXPECT_EQ(cloned.getRenderer()->getHandle(), 4);
    ZKRParticleParameter::List parameters;
    const_cast<ZKRParticleRenderer*>(cloned.getRenderer())->getParameters(parameters);
    EXPECT_FLOAT_EQ(*parameters[0].getFloat(), 0.5f) << "the width is copied";
    EXPECT_EQ(copy->getLiveCount(), 0) << "a clone starts without particles";

    system->killEmittersNow();
    EXPECT_TRUE(system->update(0.5f)) << "the live particles go on";
    EXPECT_GT(system->getLiveCount(), 0);
    EXPECT_FALSE(system->update(0.6f)) << "and the system ends once they are gone";
}

TEST_F(ZKRParticleSystemTest, TheManagerStepsWithTheFrameTimeAndDropsFinishedSystems)
{
    ZKURefCountedPtr<ZKRParticleSystem> const steady = make(kSteadySimulator);
    ZKURefCountedPtr<ZKRParticleSystem> const once = make(kSteadySimulator);
    ZKURefCountedPtr<ZKRParticleSystem> const twice = make(kSteadySimulator);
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
    EXPECT_EQ(twice->getLiveCount(), 10) << "a system held twice is stepped twice";

    // The first system finishes in this update; the ones after it are still stepped.
    once->killEmittersNow();
    once->setDieWhenEmpty(true);
    time.delta = 1.5f;
    manager.update();
    ASSERT_EQ(manager.getSystems().size(), 3u);
    EXPECT_EQ(manager.getSystems()[0].get(), steady.get());
    EXPECT_EQ(steady->getLiveCount(), 15) << "stepped in the same pass";
    EXPECT_EQ(once->getRefCount(), 1) << "the holder's system stays valid";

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
    EXPECT_EQ(simulator.getStream(), nullptr);
    manager.add(system);
    ASSERT_NE(simulator.getStream(), nullptr);
    EXPECT_EQ(simulator.getStream()->getCapacity(), static_cast<unsigned int>(ZKRParticleSimulator::kBatchSize));

    unsigned long const before = hostAllocations();
    auto const managed = memoryManagerUse();
    for (int frame = 0; frame < 30; ++frame)
    {
        manager.update();
    }
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managed);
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
    for (Case const& c :
         {Case{"1e12", ZKRParticleSimulator::kMaxParticles, 1},
          Case{"1e30", ZKRParticleSimulator::kMaxParticles, 1}, Case{"nan", 0, 0}, Case{"inf", 0, 0}})
    {
        SCOPED_TRACE(c.rate);
        errors.reports.clear();
        ZKURefCountedPtr<ZKRParticleSystem> const system =
            make(std::string(R"(<s><emitter type="1"><param id="8">)") + c.rate + "</param></emitter></s>");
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
