// One frame of a batched render list: 5,000 entries added, sorted and drawn over a device that
// draws and notes nothing, through an effect that draws nothing, so only the list's own work is
// timed. Goal: under 2 ms, and no allocation after the first frame ("allocations/frame", counted
// in the memory manager's heaps, must read 0).
#include "core/file/ZKUMemSeeker.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "render/FakeRALDevice.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/material/FakeMaterial.h"
#include "render/material/FakeRALEffect.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "support/ArenaAllocations.h"
#include "support/NullResourceManager.h"
#include "support/StartedRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kEntries = 5000;
constexpr int kEffects = 8;
constexpr int kMaterials = 64;

// A device effect of one pass without parameters that notes nothing.
class SilentRALEffect : public FakeRALEffect
{
public:
    // The base is constructed before mUnused, so its constructor may do no more than bind to the
    // vector.
    SilentRALEffect() : FakeRALEffect(mUnused) {}
    unsigned int begin() override { return 1; }
    void beginPass(unsigned int) override {}
    void end() override {}

private:
    std::vector<std::string> mUnused;
};

class Geometry : public ZKRGeometryData
{
public:
    // Drawing an entry ends here, so the geometry itself adds no device work to the time.
    void submit(IRALDevice&) const override {}
};

class BenchMaterial : public FakeMaterial
{
public:
    // The effect is borrowed, so the list of effects must outlive the materials.
    BenchMaterial(ZKREffect* effect, bool alpha) : mEffect(effect), mAlpha(alpha) {}
    ZKREffect* getEffect() const override { return mEffect; }
    bool getSortByDistance() const override { return mAlpha; }

private:
    ZKREffect* mEffect;
    bool mAlpha;
};

void BM_RenderListFrame(benchmark::State& state)
{
    // Declared first and so destroyed last, after the list, effects and materials set up below it.
    // The list also takes its ids from here.
    StartedRenderer renderer;
    ZKRMaterialModeManager modes;
    ZKRBatchedRenderList list(renderer.mIds, modes);
    ZKRPerspectiveCamera camera;
    ZKUTransform const world;
    std::vector<ZKURefCountedPtr<ZKREffect>> effects;
    // An unchecked downcast: the started renderer's device must really be a FakeRALDevice.
    auto& fakeDevice = static_cast<FakeRALDevice&>(*gR->getRALDevice());
    for (int i = 0; i < kEffects; ++i)
    {
        effects.emplace_back(new ZKREffect(ZKUResourceName(u"effects/silent.xml")));
        // Each effect gets a device effect of its own, put in place before init() is passed the
        // device.
        fakeDevice.effect = new SilentRALEffect();
        ZKUMemSeeker file(nullptr, 0);
        effects.back()->init(fakeDevice, file, eFXQuality{2}, NullResourceManager());
    }
    // Effect and sorting both follow i % 8, so the eight materials sorted by distance (0, 8, 16 up
    // to 56) all use effect 0. The other 56 share the remaining seven effects, eight materials to
    // each.
    std::vector<std::unique_ptr<BenchMaterial>> materials;
    for (int i = 0; i < kMaterials; ++i)
    {
        // One material in eight is drawn by distance.
        materials.push_back(std::make_unique<BenchMaterial>(effects[i % kEffects].get(), i % 8 == 0));
    }
    // Sized once, because the list is given the addresses of these elements; growing the vector
    // between add() and render() would move them.
    std::vector<Geometry> geometry(kEntries);
    std::vector<ZKUVector3> positions;
    std::vector<BenchMaterial*> drawnWith;
    // A fixed seed gives every run the same scene, so that timings can be compared.
    unsigned int seed = 12345;
    for (int i = 0; i < kEntries; ++i)
    {
        // Unsigned arithmetic wraps by definition. The first step gives 3554416254, which places
        // entry 0 at (254, 219, 19) with material 39, and so with effect 7 and no sorting by
        // distance.
        seed = seed * 1103515245u + 12345u;
        positions.emplace_back(static_cast<float>(seed % 400), static_cast<float>((seed >> 9) % 400),
                               static_cast<float>((seed >> 18) % 20));
        drawnWith.push_back(materials[(seed >> 4) % kMaterials].get());
    }
    // Switched off before the loop, so that no notes of the drawing add to the time or to the
    // allocations.
    fakeDevice.recording = false;
    IRALDevice& device = *gR->getRALDevice();
    long frames = 0;
    unsigned long allocations = 0;
    for (auto _ : state)
    {
        unsigned long const before = arenaAllocations();
        for (int i = 0; i < kEntries; ++i)
        {
            list.add(&geometry[i], drawnWith[i], &world, camera, positions[i], nullptr, nullptr);
        }
        list.render(device);
        // Empties the list for the next frame, inside the counted span, so an allocation made here
        // would show too.
        list.reset();
        // The post-increment tests the old count, so the first frame, in which storage may still
        // grow, adds nothing.
        allocations += frames++ > 0 ? arenaAllocations() - before : 0;
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    // The average leaves out the first frame: 20 allocations over 11 frames read as 2. With a
    // single frame there is nothing to divide by, and 0 is reported.
    state.counters["allocations/frame"] =
        frames > 1 ? static_cast<double>(allocations) / static_cast<double>(frames - 1) : 0.0;
}
BENCHMARK(BM_RenderListFrame)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
