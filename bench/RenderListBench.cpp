// One frame of a batched render list: 5,000 entries added, sorted and drawn over a device that
// draws nothing, through an effect that draws nothing, so only the list's own work is timed.
// Goal: under 2 ms.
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
#include "render/material/NoMaterialModes.h"
#include "render/material/ZKREffect.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int kEntries = 5000;
constexpr int kEffects = 8;
constexpr int kMaterials = 64;

class SilentEffect : public ZKREffect
{
public:
    bool failedToLoad() const override { return false; }
    bool isAlphaSort() const override { return false; }
    unsigned int begin() override { return 1; }
    void beginPass(unsigned int) override {}
    void endPass() override {}
    void end() override {}
    void render(IRALDevice&, ZKRGeometryData*, ZKUTransform const*) override {}
};

class Geometry : public ZKRGeometryData
{
public:
    void submit(IRALDevice&) const override {}
};

class BenchMaterial : public FakeMaterial
{
public:
    BenchMaterial(ZKREffect* effect, bool alpha) : mEffect(effect), mAlpha(alpha) {}
    ZKREffect* getEffect() override { return mEffect; }
    bool getSortByDistance() const override { return mAlpha; }

private:
    ZKREffect* mEffect;
    bool mAlpha;
};

// The least a render list needs: a started renderer, so that it is the global one.
class StartedRenderer
{
public:
    StartedRenderer()
    {
        SAL::setInstance(&mSal);
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mRenderer = std::make_unique<ZKRRenderer>(mBus, new FakeRALDevice(), mIds, mTime);
        RALSetupInfo setup;
        if (mRenderer->init(nullptr, setup, true) != kRALResultOK)
        {
            std::abort();
        }
    }
    ~StartedRenderer()
    {
        mRenderer.reset();
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
        SAL::setInstance(nullptr);
    }

    ZKUUniqueID mIds;

private:
    SALWii mSal;
    ZKUMessageManager mBus;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    std::unique_ptr<ZKRRenderer> mRenderer;
};

void BM_RenderListFrame(benchmark::State& state)
{
    StartedRenderer renderer;
    NoMaterialModes modes;
    ZKRBatchedRenderList list(renderer.mIds, modes);
    ZKRPerspectiveCamera camera;
    ZKUTransform const world;
    std::vector<SilentEffect> effects(kEffects);
    std::vector<std::unique_ptr<BenchMaterial>> materials;
    for (int i = 0; i < kMaterials; ++i)
    {
        // One material in eight is drawn by distance.
        materials.push_back(std::make_unique<BenchMaterial>(&effects[i % kEffects], i % 8 == 0));
    }
    std::vector<Geometry> geometry(kEntries);
    std::vector<ZKUVector3> positions;
    std::vector<BenchMaterial*> drawnWith;
    unsigned int seed = 12345;
    for (int i = 0; i < kEntries; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        positions.emplace_back(static_cast<float>(seed % 400), static_cast<float>((seed >> 9) % 400),
                               static_cast<float>((seed >> 18) % 20));
        drawnWith.push_back(materials[(seed >> 4) % kMaterials].get());
    }
    IRALDevice& device = *gR->getRALDevice();
    for (auto _ : state)
    {
        for (int i = 0; i < kEntries; ++i)
        {
            list.add(&geometry[i], drawnWith[i], &world, camera, positions[i], nullptr, nullptr);
        }
        list.render(device);
        list.reset();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_RenderListFrame)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
