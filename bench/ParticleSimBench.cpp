// One frame of 10,000 live particles under Age, Velocity, Gravity, Fade and Size, beside a plain
// structure-of-arrays loop doing the same arithmetic.
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleAge.h"
#include "render/particle/ZKRParticleEmitter.h"
#include "render/particle/ZKRParticleEmitterFactory.h"
#include "render/particle/ZKRParticleFade.h"
#include "render/particle/ZKRParticleGravity.h"
#include "render/particle/ZKRParticleInterp.h"
#include "render/particle/ZKRParticleModifierFactory.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleSize.h"
#include "render/particle/ZKRParticleStream.h"
#include "render/particle/ZKRParticleSystem.h"
#include "render/particle/ZKRParticleVelocity.h"
#include "core/file/ZKUResourceName.h"
#include "support/LabelFigures.h"
#include "support/RatioReporter.h"

#include <cstdio>
#include <vector>

namespace
{
constexpr int kParticles = 10000;
constexpr float kFrame = 1.0f / 30.0f;

// Makes every particle in its first frame, then nothing; the lives are long enough that none die
// while the bench runs.
class ParticleSimBenchBurst final : public ZKRParticleEmitter
{
public:
    // Binds velocity alone, the one channel this emitter writes. emit() uses the pointer
    // unchecked, so it relies on bind() having run.
    bool bind(ZKRParticleStream* stream) override
    {
        mpVelocity = stream->getAsOutput<ZKUVector3>("velocity");
        return true;
    }
    bool emit(float, ZKRParticleSimulator* simulator) override
    {
        // The countdown is spent in the first call. Later calls find mLeft at zero and add
        // nothing, which leaves the population to the modifiers.
        for (; mLeft > 0; --mLeft)
        {
            // The index picks the new particle's slot in the velocity channel. Its y speed repeats
            // every seven particles: index 9 gets 0.001 * (9 % 7) = 0.002.
            int const index = simulator->addParticle();
            (*mpVelocity)[index] = ZKUVector3(0.0f, 1e-3f * static_cast<float>(index % 7), 0.0f);
        }
        return true;
    }
    void setEmitterToWorld(ZKUTransform const&) override {}

private:
    int mLeft = kParticles;
    ZKRParticleChannel<ZKUVector3>* mpVelocity = nullptr;
};

// Gives the simulator a system to belong to. Its overrides are empty or return fixed values, so
// the benchmark measures the simulator and its modifiers.
class ParticleSimBenchSystem final : public ZKRParticleSystem
{
public:
    void setTransform(ZKUTransform const&) override {}
    void setDieWhenEmpty(bool) override {}
    void killEmittersNow() override {}
    void iterateEmitters(Emitters&) override {}
    ZKURefCountedPtr<ZKRParticleSystem> clone() const override { return nullptr; }
    ZKUResourceName const& getResourceName() const override { return mName; }

private:
    ZKUResourceName mName;
};

// Times one simulator update with five modifiers. Static data is set up before the simulator
// exists and torn down after the inner block has destroyed it; that nesting has to be kept.
void BM_ParticleSimulatorUpdate(benchmark::State& state)
{
    ZKRParticleSimulator::setupStaticData();
    {
        ParticleSimBenchSystem system;
        ZKRParticleSimulator simulator;
        simulator.setSystem(&system, true);
        simulator.addEmitter(new ParticleSimBenchBurst, true);
        // The pointer is kept so that the lives can be changed before the modifier is handed to
        // the simulator.
        auto* const age = new ZKRParticleAge;
        ZKRParticleModifier::Parameters lives;
        // The list gives access to the modifier's own values, and its first two floats are
        // overwritten with very long lives. At 1/30 a frame, a life of 1e9 would take about 3e10
        // frames to run out.
        age->getParameters(lives);
        *lives[0].getFloat() = 1e9f;
        *lives[1].getFloat() = 2e9f;
        simulator.addModifier(age, true);
        simulator.addModifier(new ZKRParticleVelocity, true);
        simulator.addModifier(new ZKRParticleGravity, true);
        simulator.addModifier(new ZKRParticleFade, true);
        simulator.addModifier(new ZKRParticleSize, true);
        // One untimed update lets the burst create its particles, so the loop below times updates
        // of an existing population.
        simulator.update(kFrame);
        for (auto _ : state)
        {
            simulator.update(kFrame);
        }
        // Reports how many particles were still alive after the last timed frame, as a check that
        // the full load was measured.
        labelFigures(state, {{"particles", static_cast<double>(simulator.getLiveCount())}});
    }
    ZKRParticleSimulator::teardownStaticData();
}

// The reference: the same work on separate arrays.
void BM_PlainStructureOfArrays(benchmark::State& state)
{
    // Each field has its own array, and index i is the same particle in all of them. They are
    // filled before timing, so the loop does not pay for their allocation.
    std::vector<float> life(kParticles, 1e9f), age(kParticles, 0.0f), time(kParticles, 0.0f);
    std::vector<float> px(kParticles, 0.0f), py(kParticles, 0.0f), pz(kParticles, 0.0f);
    std::vector<float> vx(kParticles, 0.0f), vy(kParticles, 0.0f), vz(kParticles, 0.0f);
    std::vector<float> alpha(kParticles, 0.0f), size(kParticles, 0.0f), initSize(kParticles, 1.0f);
    // The curves are built once, outside the timing, and use the engine's own interpolation type,
    // so the reference pays for real curve evaluation and not for a simplified formula.
    ZKRParticleInterp<float> const fade{{0.0f, 0.75f, 1.0f, 0.0f}};
    ZKRParticleInterp<float> const grow{{0.0f, 0.5f, 0.75f, 1.0f}, {0.25f, 0.5f}};
    std::vector<int> dead;
    for (auto _ : state)
    {
        // Clearing a vector keeps its capacity, so reusing the list avoids a new allocation in
        // each frame.
        dead.clear();
        for (int i = 0; i < kParticles; ++i)
        {
            float const a = age[i] + kFrame;
            // The test is part of the work being compared, though it does not succeed here. A
            // float age growing by 1/30 stops at 2^20, about a million, where neighbouring floats
            // lie 0.125 apart and the step rounds away; that is far below 1e9.
            if (a > life[i])
            {
                dead.push_back(i);
                continue;
            }
            age[i] = a;
            // Age as a fraction of life, which is the input the fade and size curves take in the
            // second loop. This is why ageing runs over the whole array first.
            time[i] = a / life[i];
        }
        for (int i = 0; i < kParticles; ++i)
        {
            // Position moves with the velocity from before this frame's gravity. Starting at rest,
            // the first frame leaves y at 0 and sets vy to -9 / 30 = -0.3; the second moves y by
            // -0.3 / 30 = -0.01. Swapping the steps would change the path.
            px[i] += vx[i] * kFrame;
            py[i] += vy[i] * kFrame;
            pz[i] += vz[i] * kFrame;
            vy[i] += -9.0f * kFrame;
            alpha[i] = fade.interp(time[i]);
            // The curve scales the initial size and does not replace it. With the initial size at
            // 1 the result equals the curve's value.
            size[i] = initSize[i] * grow.interp(time[i]);
        }
        // Handing the array pointers to the benchmark library marks the results as used, so the
        // optimiser has less freedom to drop the loops.
        benchmark::DoNotOptimize(px.data());
        benchmark::DoNotOptimize(size.data());
    }
}

BENCHMARK(BM_ParticleSimulatorUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainStructureOfArrays)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // Both names are needed for the ratio, and a filtered run may lack one of them, so
            // nothing is printed unless both are present.
            if (times.count("BM_ParticleSimulatorUpdate") == 0 || times.count("BM_PlainStructureOfArrays") == 0)
            {
                return;
            }
            std::printf("10,000 particles updated: %.1f us a frame (target under 1,500 us)\n",
                        times.at("BM_ParticleSimulatorUpdate"));
            // Guards the division against a reference time of zero. With 900 us for the simulator
            // and 600 us for the arrays, the line reads 1.50x.
            if (times.at("BM_PlainStructureOfArrays") > 0)
            {
                std::printf("simulator / plain structure of arrays: %.2fx\n",
                            times.at("BM_ParticleSimulatorUpdate") / times.at("BM_PlainStructureOfArrays"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
