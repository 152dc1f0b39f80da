// One frame of 10,000 live particles through collision kill and collision spawn (with a proxy to
// feed), drift and both flutters, beside the same particles through Velocity and Gravity only. The
// planes lie below every particle, so each frame tests them all and kills none.
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleCollisionKill.h"
#include "render/particle/ZKRParticleCollisionSpawn.h"
#include "render/particle/ZKRParticleDrift.h"
#include "render/particle/ZKRParticleEmitter.h"
#include "render/particle/ZKRParticleEmitterProxy.h"
#include "render/particle/ZKRParticleFlutterPos.h"
#include "render/particle/ZKRParticleFlutterVel.h"
#include "render/particle/ZKRParticleGravity.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleStream.h"
#include "render/particle/ZKRParticleSystem.h"
#include "render/particle/ZKRParticleVelocity.h"

#include "support/LabelFigures.h"
#include "support/RatioReporter.h"

#include <cstdio>

namespace
{
constexpr int kParticles = 10000;
// The same step goes to the untimed first frame and to the timed ones, so the measured frames
// differ in nothing but the particles' state.
constexpr float kFrame = 1.0f / 30.0f;

// Makes every particle in its first frame, well above the planes, then nothing.
class ParticlePeripheryBenchBurst final : public ZKRParticleEmitter
{
public:
    // Looks up the two channels by name and keeps the pointers. emit() writes through them without
    // a null check, so binding has to come before the first frame.
    bool bind(ZKRParticleStream* stream) override
    {
        mpPosition = stream->getAsOutput<ZKUVector3>("position");
        mpVelocity = stream->getAsOutput<ZKUVector3>("velocity");
        return true;
    }
    bool emit(float, ZKRParticleSimulator* simulator) override
    {
        // mLeft falls to zero and is not refilled. The first call therefore makes 10,000 particles
        // and later calls skip the loop at no real cost.
        for (; mLeft > 0; --mLeft)
        {
            // The returned index addresses the same particle in both channels. Index 20, for
            // example, gets x = 20 % 17 = 3 and a y speed of 0.001 * (20 % 7) = 0.006, so the
            // particles are spread out without any random numbers and each run starts alike.
            int const index = simulator->addParticle();
            (*mpPosition)[index] = ZKUVector3(static_cast<float>(index % 17), 1e6f, 0.0f);
            (*mpVelocity)[index] = ZKUVector3(0.0f, 1e-3f * static_cast<float>(index % 7), 0.0f);
        }
        return true;
    }
    void setEmitterToWorld(ZKUTransform const&) override {}

private:
    int mLeft = kParticles;
    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    ZKRParticleChannel<ZKUVector3>* mpVelocity = nullptr;
};

// Stands in for the owning system that setSystem() asks for. Its overrides do nothing or return a
// fixed value, so they add no work of their own to the timing.
class ParticlePeripheryBenchSystem final : public ZKRParticleSystem
{
public:
    void setTransform(ZKUTransform const&) override {}
    void setDieWhenEmpty(bool) override {}
    void killEmittersNow() override {}
    void iterateEmitters(Emitters&) override {}
    ZKURefCountedPtr<ZKRParticleSystem> clone() const override { return nullptr; }
    ZKUResourceName const& getResourceName() const override { return mName; }

private:
    // Held as a member because getResourceName() returns a reference, which has to stay valid
    // after the call.
    ZKUResourceName mName;
};

// Runs both benchmarks through one setup. The flag adds five modifiers and changes nothing else,
// so the difference between the two times is what those five cost.
void runFrames(benchmark::State& state, bool periphery)
{
    ZKRParticleSimulator::setupStaticData();
    {
        // The system is declared before the simulator that is given its address, so it is
        // destroyed after it. The enclosing block ends before teardownStaticData(), so both are
        // gone by the time the static data is released.
        ParticlePeripheryBenchSystem system;
        ZKRParticleSimulator simulator;
        simulator.setSystem(&system, true);
        simulator.addEmitter(new ParticlePeripheryBenchBurst, true);
        // The proxy is added in both runs to keep the emitter lists alike. The pointer is kept
        // because the collision spawner has to be given this same object.
        auto* const proxy = new ZKRParticleEmitterProxy;
        simulator.addEmitter(proxy, true);
        simulator.addModifier(new ZKRParticleVelocity, true);
        simulator.addModifier(new ZKRParticleGravity, true);
        ZKRParticleCollisionSpawn* spawner = nullptr;
        if (periphery)
        {
            simulator.addModifier(new ZKRParticleCollisionKill, true);
            spawner = new ZKRParticleCollisionSpawn;
            spawner->setEmitter(proxy, true);
            simulator.addModifier(spawner, true);
            simulator.addModifier(new ZKRParticleDrift, true);
            simulator.addModifier(new ZKRParticleFlutterVel, true);
            simulator.addModifier(new ZKRParticleFlutterPos, true);
        }
        // The first update runs the burst outside the timed loop, which then measures a standing
        // population and not the creation of 10,000 particles.
        simulator.update(kFrame);
        for (auto _ : state)
        {
            simulator.update(kFrame);
        }
        // The count is read after the timed frames, so a figure below 10,000 would show that
        // particles were lost and that the time covers less work than intended.
        labelFigures(state, {{"particles", static_cast<double>(simulator.getLiveCount())}});
    }
    ZKRParticleSimulator::teardownStaticData();
}

void BM_PeripheryModifiers(benchmark::State& state)
{
    runFrames(state, true);
}

void BM_VelocityAndGravityOnly(benchmark::State& state)
{
    runFrames(state, false);
}

BENCHMARK(BM_PeripheryModifiers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VelocityAndGravityOnly)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // A filtered run can leave out either benchmark, and at() must not be asked for a name
            // that is absent. The summary is skipped unless both have run.
            if (times.count("BM_PeripheryModifiers") == 0 || times.count("BM_VelocityAndGravityOnly") == 0)
            {
                return;
            }
            std::printf("10,000 particles through the collision, drift and flutter modifiers: %.1f us a frame "
                        "(target under 2,000 us)\n",
                        times.at("BM_PeripheryModifiers"));
        });
    return runBenchmarks(argc, argv, reporter, true);
}
