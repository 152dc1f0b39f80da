/*
 * Steps a particle simulator by hand, without a particle manager or any drawing, and checks what
 * it holds afterwards. A simulator is filled from the sample XML or given parts built here, is
 * bound to a test system, and then moves only when update is called with a time step. Binding
 * comes before the updates because an unbound simulator has no stream to keep particles in. Many
 * expected counts are birth rate times elapsed time, and results are read back through the live
 * count and the stream's named channels.
 */
#include "core/math/ZKUVector3.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/particle/ZKRParticleEmitterCone.h"
#include "render/particle/ZKRParticleRenderer.h"
#include "render/particle/ZKRParticleStream.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"
#include "support/NullResourceManager.h"
#include "core/memory/ZKMemory.h"

#include "ParticleTestSetUp.h"

#include <memory>
#include <vector>

namespace
{
// The sample splash: one cone, then Age, Gravity, Fade and Size.
constexpr char kSampleSplash[] = R"(<splash handle="3">
  <param id="0">0</param>
  <emitter name="Cone" handle="9">
    <param id="8">45</param><param id="4">2</param><param id="5">3</param><param id="13">0, -1, 0</param>
    <param id="6">0, 0, 0.3</param><param id="7">0.3, 0, 0</param>
  </emitter>
  <modifier name="Size"/>
  <modifier name="Fade"/>
  <modifier name="Gravity"><param id="0">-9.8</param></modifier>
  <modifier name="Age"><param id="0">0.5</param><param id="1">1</param></modifier>
  <modifier name="NoSuchKind"/>
  <junk/>
</splash>)";

// What one run leaves to compare: liveCounts has one entry per frame, while heights has the y of
// every particle alive at frame 20 only.
struct SplashRun
{
    std::vector<int> liveCounts;
    std::vector<float> heights;
};

class ZKRParticleSimulatorTest : public ParticleTestSetUp
{
protected:
    // Sixty frames at 1/30 s; the emitters are stopped after thirty.
    SplashRun runSplash()
    {
        // The seed is reset first so that a second run in the same process draws the same random
        // numbers; otherwise two runs could not be compared value by value.
        ZKRParticleMath::resetSeed();
        ZKUXMLDocument document;
        EXPECT_TRUE(document.loadData(kSampleSplash));
        ZKRParticleSimulator prototype;
        EXPECT_TRUE(prototype.loadFromXML(document.getFirstChild(), mResources));
        prototype.postLoad();
        ParticleTestSystem system;
        // The run steps a clone, so whatever the prototype read from the XML has to reach the copy
        // as well. The unique_ptr owns the clone and the prototype is a local, so nothing carries
        // over into the next run.
        std::unique_ptr<ZKRParticleSimulator> const simulator(ZKRParticleSimulator::clone(&prototype));
        EXPECT_NE(simulator, nullptr);
        simulator->setSystem(&system, true);
        SplashRun run;
        bool alive = true;
        for (int frame = 0; frame < 60; ++frame)
        {
            // The emitters go before the update of frame 30, so births happen in frames 0 to 29.
            // The thirty frames left span one second, the longest life the Age modifier gives.
            if (frame == 30)
            {
                simulator->clearEmitters();
            }
            // The result is overwritten each frame, so the check after the loop sees only what
            // frame 59 returned.
            alive = simulator->update(1.0f / 30.0f);
            run.liveCounts.push_back(simulator->getLiveCount());
            if (frame == 20)
            {
                // By frame 20 the run has covered 21 / 30 = 0.7 s, past the shortest life, so
                // deaths as well as births and gravity can have shaped these positions.
                auto const* const position = simulator->getStream()->getAsInput<ZKUVector3>("position", ZKUVector3());
                for (int i = 0; i < simulator->getLiveCount(); ++i)
                {
                    run.heights.push_back((*position)[i].y);
                }
            }
        }
        EXPECT_FALSE(alive) << "an empty simulator without emitters is dead";
        return run;
    }

    NullResourceManager mResources;
};

// A renderer that only says whether it sorts.
class SortingRenderer final : public ZKRParticleRenderer
{
public:
    explicit SortingRenderer(bool sorts) : ZKRParticleRenderer(sResources), mSorts(sorts) {}
    bool collectGeometryData(IZKRProcessList&, ZKUTransform const*, int) override { return true; }
    bool getSortByDistance() const override { return mSorts; }

private:
    // The base constructor takes the resources before any member of this class exists, so they are
    // static: constructed beforehand and still there after the last renderer.
    static inline NullResourceManager const sResources;
    bool mSorts;
};
} // namespace

TEST_F(ZKRParticleSimulatorTest, TheSampleSplashLivesAndDiesTheSameWayEveryTime)
{
    SplashRun const first = runSplash();
    // At 45 a second and 30 frames a second each frame is owed 1.5 particles, but only whole ones
    // are born. A second cone with the same rate, fed the same steps, supplies the expected
    // running totals.
    ZKRParticleEmitterCone counter;
    ZKUXMLDocument rate;
    ASSERT_TRUE(rate.loadData("<emitter><param id=\"8\">45</param></emitter>"));
    counter.readFromXML(rate.getFirstChild());
    int born = 0;
    std::vector<int> expected;
    for (int frame = 0; frame < 15; ++frame)
    {
        born += counter.calculateNumToSpawn(1.0f / 30.0f);
        expected.push_back(born);
    }
    EXPECT_EQ(std::vector<int>(first.liveCounts.begin(), first.liveCounts.begin() + 15), expected)
        << "nothing dies before the shortest life of half a second";
    // Whatever was born in the last half second cannot have died yet, which is about 45 * 0.5 = 22
    // particles, so more than 15 holds for any random lives.
    EXPECT_GT(first.liveCounts[29], 15);
    EXPECT_EQ(first.liveCounts[59], 0) << "every particle dies by its age once the emitter is gone";
    EXPECT_FALSE(first.heights.empty());

    // The heights are compared for exact float equality, which holds only if the second run makes
    // the same draws in the same order.
    SplashRun const second = runSplash();
    EXPECT_EQ(second.liveCounts, first.liveCounts);
    EXPECT_EQ(second.heights, first.heights);
}

TEST_F(ZKRParticleSimulatorTest, HandlesAreRenumberedBySystemOrKeptWithTheCounterRaised)
{
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData(kSampleSplash));
    ZKRParticleSimulator simulator;
    ASSERT_TRUE(simulator.loadFromXML(document.getFirstChild(), mResources));
    EXPECT_EQ(simulator.getModifiers().size(), 4u) << "an unknown kind is skipped";
    ParticleTestSystem kept;
    // With false, handles from the file stay and the system's counter is raised past them: 3 and 9
    // are kept, so the next free handle is 10.
    simulator.setSystem(&kept, false);
    EXPECT_EQ(simulator.getHandle(), 3);
    EXPECT_EQ(simulator.getEmitters()[0]->getHandle(), 9);
    EXPECT_EQ(kept.getNextHandle(), 14) << "the four modifiers without a handle took 10 to 13";
    ParticleTestSystem renumbered;
    // With true, every part gets a new handle, even one numbered before: simulator 0, emitter 1,
    // then the modifiers 2 to 5 in their sorted order. The old emitter handle 9 then finds
    // nothing.
    simulator.setSystem(&renumbered, true);
    std::vector<int> handles{simulator.getHandle(), simulator.getEmitters()[0]->getHandle()};
    for (ZKRParticleModifier const* modifier : simulator.getModifiers())
    {
        handles.push_back(modifier->getHandle());
    }
    EXPECT_EQ(handles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(simulator.getModifiers()[0]->getType(), 1) << "Age sorts first";
    EXPECT_EQ(simulator.getEmitter(1), simulator.getEmitters()[0]);
    EXPECT_EQ(simulator.getEmitter(9), nullptr);
}

TEST_F(ZKRParticleSimulatorTest, DeadParticlesAreFilledFromTheEndOnlyWhenTheRendererSorts)
{
    struct Case
    {
        bool sorts;
        std::vector<int> dead;
        std::vector<float> survivors;
    };
    // Record i is marked with x = i. Without sorting, the survivors keep their order: killing 1
    // leaves 0, 2, 3. With sorting, the last record fills the hole: 0, 3, 2. For dead 0 and 1 the
    // expected 2, 3 is what working down from the highest index gives: 3 moves into slot 1, then 2
    // into slot 0. Working upwards would leave 3, 2.
    for (Case const& c : {Case{false, {1}, {0.0f, 2.0f, 3.0f}}, Case{true, {1}, {0.0f, 3.0f, 2.0f}},
                          Case{true, {0, 1}, {2.0f, 3.0f}}, Case{false, {0, 1, 2, 3}, {}}})
    {
        ParticleTestSystem system;
        ZKRParticleSimulator simulator;
        simulator.setSystem(&system, true);
        simulator.setRenderer(new SortingRenderer(c.sorts), true);
        auto* const emitter = new ZKRParticleEmitterCone;
        ZKUXMLDocument rate;
        ASSERT_TRUE(rate.loadData("<emitter><param id=\"8\">4</param></emitter>"));
        emitter->readFromXML(rate.getFirstChild());
        simulator.addEmitter(emitter, true);
        simulator.update(1.0f);
        simulator.clearEmitters();
        ASSERT_EQ(simulator.getLiveCount(), 4);
        auto* const marks = simulator.getStream()->getAsOutput<ZKUVector3>("position");
        for (int i = 0; i < 4; ++i)
        {
            (*marks)[i].x = static_cast<float>(i);
        }
        ZKRParticleSimulator::DeadSet dead;
        for (int index : c.dead)
        {
            dead.insert(index);
        }
        simulator.removeDeadParticles(dead);
        std::vector<float> survivors;
        for (int i = 0; i < simulator.getLiveCount(); ++i)
        {
            survivors.push_back((*marks)[i].x);
        }
        EXPECT_EQ(survivors, c.survivors);
        // Every case kills at least one of four, so record 3 is no longer live. It held 3 before
        // and must read zero again.
        EXPECT_EQ((*marks)[3].x, 0.0f);
    }
}

TEST_F(ZKRParticleSimulatorTest, APrerollRunsOneLongStepBeforeTheFirstFrame)
{
    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    simulator.setSystem(&system, true);
    auto* const emitter = new ZKRParticleEmitterCone;
    ZKUXMLDocument rate;
    ASSERT_TRUE(rate.loadData("<emitter><param id=\"8\">10</param></emitter>"));
    emitter->readFromXML(rate.getFirstChild());
    simulator.addEmitter(emitter, true);
    // The pre-roll adds 2 s * 10 = 20 births to the first update's 0.5 s * 10 = 5, giving 25; the
    // second update adds only its own 5. No modifier ages the particles, so none die.
    simulator.setPreroll(2.0f);
    simulator.update(0.5f);
    EXPECT_EQ(simulator.getLiveCount(), 25);
    simulator.update(0.5f);
    EXPECT_EQ(simulator.getLiveCount(), 30) << "the pre-roll runs once";

    ZKRParticleSimulator orphan;
    orphan.addEmitter(new ZKRParticleEmitterCone, true);
    EXPECT_FALSE(orphan.update(0.5f)) << "without a system there is no stream";
}

TEST_F(ZKRParticleSimulatorTest, AFrameAllocatesNothingOnceTheStreamHasGrown)
{
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData(kSampleSplash));
    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    ASSERT_TRUE(simulator.loadFromXML(document.getFirstChild(), mResources));
    simulator.setSystem(&system, true);
    simulator.postLoad();
    // Two seconds is twice the longest life, so births and deaths have settled into balance and
    // the stream should need no more room.
    for (int frame = 0; frame < 60; ++frame)
    {
        simulator.update(1.0f / 30.0f);
    }
    ASSERT_GT(simulator.getLiveCount(), 20);
    unsigned long const before = hostAllocations();
    auto const managed = memoryManagerUse();
    for (int frame = 0; frame < 60; ++frame)
    {
        simulator.update(1.0f / 30.0f);
    }
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managed);
}

TEST_F(ZKRParticleSimulatorTest, AParticleTheStreamCannotGrowForIsRefused)
{
    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    simulator.setSystem(&system, true);
    auto* const emitter = new ZKRParticleEmitterCone;
    ZKUXMLDocument rate;
    ASSERT_TRUE(rate.loadData("<emitter><param id=\"8\">100</param></emitter>"));
    emitter->readFromXML(rate.getFirstChild());
    simulator.addEmitter(emitter, true);
    simulator.update(1.0f);
    ASSERT_EQ(simulator.getLiveCount(), 100);
    ASSERT_EQ(simulator.getStream()->getCapacity(), 100u);

    // Every heap the particles' bucket may use, taken until nothing is left.
    std::vector<void*> taken;
    // Sizes halve from 16 MiB to 16 bytes, and each is taken until the allocation returns null, so
    // large regions go in few blocks and the smaller sizes then use up the gaps.
    for (unsigned long size = 16ul << 20; size >= 16; size /= 2)
    {
        while (void* const block = zkAllocateMemory(size, ZKRParticleStream::kAllocBucketParticles))
        {
            taken.push_back(block);
        }
    }
    simulator.update(1.0f);
    // The count is set aside so that the memory can be given back before the checks run.
    int const whileFull = simulator.getLiveCount();
    for (void* block : taken)
    {
        zkDeallocateMemory(block);
    }
    EXPECT_EQ(whileFull, 100) << "no particle is written past the buffer";
    EXPECT_EQ(simulator.getStream()->getCapacity(), 100u);
    // The result is 200 and not 300: this second's hundred births are made, and the hundred
    // refused earlier are not caught up.
    simulator.update(1.0f);
    EXPECT_EQ(simulator.getLiveCount(), 200) << "the stream grows again once there is memory";
}

TEST_F(ZKRParticleSimulatorTest, PartsAddedToARunningSimulatorAreBoundAtOnce)
{
    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    simulator.setSystem(&system, true);
    simulator.addEmitter(new ZKRParticleEmitterCone, true);
    simulator.update(0.1f);
    ASSERT_GT(simulator.getLiveCount(), 0);
    auto const* const velocity = simulator.getStream()->getAsInput<ZKUVector3>("velocity", ZKUVector3());
    float const before = (*velocity)[0].y;
    // The modifier joins after particle 0 was born. Its default pull changes y by 0.9 in 0.1 s,
    // that is 9 per second squared, not the sample's 9.8.
    simulator.addModifier(ZKRParticleModifierFactory::createFromType(3), true);
    simulator.update(0.1f);
    EXPECT_FLOAT_EQ((*velocity)[0].y, before - 0.9f) << "gravity pulls the particles already alive";
    // This modifier writes a channel the stream did not have when its buffer was laid out, so the
    // records must be laid out again while particles are alive. The last live record is the one
    // read.
    simulator.addModifier(ZKRParticleModifierFactory::createFromType(8), true);
    simulator.addEmitter(new ZKRParticleEmitterCone, true);
    simulator.update(0.1f);
    auto const* const angle = simulator.getStream()->getAsInput<float>("angle", 0.0f);
    int const last = simulator.getLiveCount() - 1;
    EXPECT_GE((*angle)[last], -3.1416f) << "the spin's new channel has its place in the records";
    EXPECT_LE((*angle)[last], 3.1416f);
}
