// A frame of 20,000 particles in 10 systems: each simulated twice (the game loop steps the
// particle manager before and after drawing), sorted back to front and turned into billboard
// vertices; beside the simulation alone, sorting 5,000 and writing the vertices of 10,000, and a
// plain loop filling the same vertex bytes from separate arrays.
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleAge.h"
#include "render/particle/ZKRParticleEmitter.h"
#include "render/particle/ZKRParticleRendererBasic.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleSortData.h"
#include "render/particle/ZKRParticleStream.h"
#include "render/particle/ZKRParticleSystem.h"
#include "render/particle/ZKRParticleVelocity.h"

#include "support/LabelFigures.h"
#include "support/NullResourceManager.h"
#include "support/RatioReporter.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Ten systems of 2,000 make up the 20,000 particles of a frame.
constexpr int kSystems = 10;
constexpr int kPerSystem = 2000;
constexpr float kFrame = 1.0f / 30.0f;

// Makes its particles in the first frame, spread over a cube, then nothing.
class ParticleFrameBenchBurst final : public ZKRParticleEmitter
{
public:
    // The count is used up by the first emit and never refilled, so the number of particles made
    // is fixed here.
    explicit ParticleFrameBenchBurst(int count) : mLeft(count) {}
    // Fetches the two channels that emit writes through. It has to run before the first emit,
    // since both pointers are null until then.
    bool bind(ZKRParticleStream* stream) override
    {
        mpPosition = stream->getAsOutput<ZKUVector3>("position");
        mpVelocity = stream->getAsOutput<ZKUVector3>("velocity");
        return true;
    }
    // The time step is ignored: everything left is made in one call, and later calls find mLeft at
    // 0 and still return true.
    bool emit(float, ZKRParticleSimulator* simulator) override
    {
        for (; mLeft > 0; --mLeft)
        {
            // The index returned by addParticle selects the slot in both channels, and all values
            // derive from it, so each run has the same data. Index 20 gets position (3, 7, 0.02)
            // and velocity (0, 0.006, 0).
            int const index = simulator->addParticle();
            auto const k = static_cast<float>(index);
            (*mpPosition)[index] = ZKUVector3(static_cast<float>(index % 17), static_cast<float>(index % 13), k * 1e-3f);
            (*mpVelocity)[index] = ZKUVector3(0.0f, 1e-3f * static_cast<float>(index % 7), 0.0f);
        }
        return true;
    }
    void setEmitterToWorld(ZKUTransform const&) override {}

private:
    int mLeft;
    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    ZKRParticleChannel<ZKUVector3>* mpVelocity = nullptr;
};

// count particles under Age and Velocity, drawn by a basic renderer.
struct ParticleFrameBenchSystem
{
    // Assembles the simulator first, then adds it to the system, calls postLoad and runs one
    // update. That update triggers the burst, so the timed loops start with the particles already
    // made.
    explicit ParticleFrameBenchSystem(int count) : system(new ZKRParticleSystem(ZKUResourceName(u"bench.psys")))
    {
        auto* const simulator = new ZKRParticleSimulator;
        // The pointer is also kept in the struct because the benchmarks call setVertices on the
        // renderer directly.
        renderer = new ZKRParticleRendererBasic(resources);
        simulator->setRenderer(renderer, true);
        simulator->addEmitter(new ParticleFrameBenchBurst(count), true);
        auto* const age = new ZKRParticleAge;
        ZKRParticleModifier::Parameters lives;
        // The list gives write access to the modifier's parameters. The first two are set to 1e9
        // and 2e9, enormous beside a step of 1/30, to keep the particle count constant however
        // many passes run.
        age->getParameters(lives);
        *lives[0].getFloat() = 1e9f;
        *lives[1].getFloat() = 2e9f;
        simulator->addModifier(age, true);
        simulator->addModifier(new ZKRParticleVelocity, true);
        system->addSimulator(simulator, true);
        system->postLoad();
        system->update(kFrame);
        // Bound to the simulator's own stream, so a later sort works on the particles that the
        // updates move.
        sort.bind(simulator->getStream());
        // Four corners of 24 bytes each: 2,000 particles need 192,000 bytes. setVertices receives
        // a bare pointer and no size, so the buffer must be large enough for all live particles.
        vertices.resize(static_cast<std::size_t>(count) * 4 * 24);
    }
    int live() const { return system->getLiveCount(); }

    // Declared before system so that it is destroyed after it; the renderer was built with a
    // reference to this object.
    NullResourceManager resources;
    ZKURefCountedPtr<ZKRParticleSystem> system;
    ZKRParticleRendererBasic* renderer = nullptr;
    ZKRParticleSortData sort;
    std::vector<unsigned char> vertices;
};

// The camera swings between two ends of the particles, so every sort reorders them.
ZKUVector3 cameraAt(long long frame)
{
    // The burst spreads z from 0 to 1.999 for 2,000 particles and to 4.999 for 5,000, all between
    // the two camera positions. Going from -50 to 50 therefore turns the depth order round.
    return frame % 2 == 0 ? ZKUVector3(0.0f, 0.0f, -50.0f) : ZKUVector3(0.0f, 0.0f, 50.0f);
}

void BM_ParticleFrame(benchmark::State& state)
{
    // The static data is set up before any system exists and torn down after the last is gone. The
    // inner braces ensure this by destroying the systems before the teardown call; the other
    // particle benchmarks follow the same pattern.
    ZKRParticleSimulator::setupStaticData();
    {
        std::vector<std::unique_ptr<ParticleFrameBenchSystem>> systems;
        for (int i = 0; i < kSystems; ++i)
        {
            systems.push_back(std::make_unique<ParticleFrameBenchSystem>(kPerSystem));
        }
        long long frame = 0;
        for (auto _ : state)
        {
            for (auto const& each : systems)
            {
                each->system->update(kFrame);
                each->system->update(kFrame);
                // Sorting comes after both updates, so it sees this frame's final positions. All
                // ten systems share one camera, as frame advances only once per pass.
                each->sort.sort(each->live(), cameraAt(frame));
                each->renderer->setVertices(0, each->live(), each->vertices.data(), ZKUTransform::identity());
            }
            ++frame;
        }
        // The systems are built alike, so the live count of the first times ten gives the total.
        labelFigures(state, {{"particles", static_cast<double>(kSystems * systems[0]->live())}});
    }
    ZKRParticleSimulator::teardownStaticData();
}

// Set-up and updates match BM_ParticleFrame, so the difference between the two times is roughly
// the cost of sorting and writing vertices.
void BM_ParticleSimulationOnly(benchmark::State& state)
{
    ZKRParticleSimulator::setupStaticData();
    {
        std::vector<std::unique_ptr<ParticleFrameBenchSystem>> systems;
        for (int i = 0; i < kSystems; ++i)
        {
            systems.push_back(std::make_unique<ParticleFrameBenchSystem>(kPerSystem));
        }
        for (auto _ : state)
        {
            for (auto const& each : systems)
            {
                each->system->update(kFrame);
                each->system->update(kFrame);
            }
        }
    }
    ZKRParticleSimulator::teardownStaticData();
}

void BM_ParticleSort5000(benchmark::State& state)
{
    ZKRParticleSimulator::setupStaticData();
    {
        ParticleFrameBenchSystem one(5000);
        long long frame = 0;
        for (auto _ : state)
        {
            // Nothing is updated here, so the particles stay where the constructor's update left
            // them and just the camera changes from one pass to the next.
            one.sort.sort(one.live(), cameraAt(frame++));
        }
    }
    ZKRParticleSimulator::teardownStaticData();
}

void BM_ParticleVertices10000(benchmark::State& state)
{
    ZKRParticleSimulator::setupStaticData();
    {
        ParticleFrameBenchSystem one(10000);
        for (auto _ : state)
        {
            // Writes the same unsorted, unmoving particles on each pass, which isolates the cost
            // of filling vertices.
            one.renderer->setVertices(0, one.live(), one.vertices.data(), ZKUTransform::identity());
            benchmark::DoNotOptimize(one.vertices.data());
        }
    }
    ZKRParticleSimulator::teardownStaticData();
}

// The reference: four corners a particle from separate arrays, the same 24 bytes a vertex.
void BM_PlainVertexFill10000(benchmark::State& state)
{
    constexpr int kCount = 10000;
    std::vector<ZKUVector3> position(kCount, ZKUVector3(1.0f, 2.0f, 3.0f));
    std::vector<ZKUColor> colour(kCount, ZKUColor(1.0f, 0.5f, 0.25f, 1.0f));
    std::vector<unsigned char> out(static_cast<std::size_t>(kCount) * 4 * 24);
    ZKUVector3 const r(1.0f, 0.0f, 0.0f);
    ZKUVector3 const u(0.0f, 1.0f, 0.0f);
    for (auto _ : state)
    {
        unsigned char* at = out.data();
        for (int i = 0; i < kCount; ++i)
        {
            ZKUVector3 const& p = position[static_cast<std::size_t>(i)];
            ZKUColor const& c = colour[static_cast<std::size_t>(i)];
            // Scaling to a byte truncates: 1.0 becomes 255, 0.5 becomes 127 and 0.25 becomes 63.
            // Channels must lie between 0 and 1 to fit.
            unsigned char const bytes[4] = {static_cast<unsigned char>(c.r * 255.0f), static_cast<unsigned char>(c.g * 255.0f),
                                            static_cast<unsigned char>(c.b * 255.0f), static_cast<unsigned char>(c.a * 255.0f)};
            // The two axes are half-extents, so the quad is 2 units wide and high. For p = (1, 2,
            // 3) the corners are (0, 1), (2, 1), (2, 3) and (0, 3) in x and y, all at z = 3.
            ZKUVector3 const corners[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
            // Listed in the same order as the corners, with v running downwards: the two lower
            // corners take v = 1.
            float const uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k)
            {
                float const xyz[3] = {corners[k].x, corners[k].y, corners[k].z};
                // Each vertex is 12 bytes of position, 4 of colour and 8 of texture coordinates.
                // Copying bytes avoids writing floats through a pointer into a byte buffer.
                std::memcpy(at, xyz, 12);
                std::memcpy(at + 12, bytes, 4);
                std::memcpy(at + 16, uv[k], 8);
                at += 24;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}

// The functions registered here are looked up by name in main, so renaming one means changing its
// string there too, or its summary line disappears.
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleSimulationOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleSort5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleVertices10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVertexFill10000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            auto const line = [&](char const* name, char const* what, char const* target)
            {
                // A benchmark filtered out on the command line has no entry, and at() would throw
                // for it, so its line is skipped.
                if (times.count(name) != 0)
                {
                    // The figure is labelled as microseconds, the unit all five benchmarks are
                    // registered with.
                    std::printf("%s: %.1f us (%s)\n", what, times.at(name), target);
                }
            };
            line("BM_ParticleFrame", "20,000 particles in 10 systems, two updates, sort and vertices", "target under 4,000 us");
            line("BM_ParticleSimulationOnly", "the same two updates alone", "for comparison");
            line("BM_ParticleSort5000", "5,000 particles sorted", "target under 1,000 us");
            line("BM_ParticleVertices10000", "10,000 billboards written", "target under 1,000 us");
            line("BM_PlainVertexFill10000", "the same bytes from plain arrays", "for comparison");
        });
    return runBenchmarks(argc, argv, reporter, true);
}
