// 10,000 draws' material preparation: two global callbacks and one per-mesh callback run on each
// material, whose block and texture then go to its effect, beside 10,000 plain copies of a 64-byte
// block. Goal: under 5 ms a frame; after the first frame no memory is taken from the memory
// manager (its use is printed as "memory_after_first_frame", 0 when nothing was taken).
#include "core/file/ZKUMemSeeker.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUpdateablesSet.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/material/FakeRALEffect.h"
#include "render/material/ZKRMaterial.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "render/material/ZKRTimeCallback.h"
#include "resource/TextureTestSupport.h"
#include "support/MemoryManagerUse.h"
#include "support/NullResourceManager.h"
#include "support/RatioReporter.h"
#include "support/StartedRenderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The set-up puts a fake effect with four parameters and a texture behind the renderer's device,
// shares it among a few materials and registers the callbacks with the global manager. Each draw
// then applies one material with a world transform, which runs the callbacks and passes their
// values on to the effect. One frame runs before the timing, and memory use is read on both sides
// of the timed loop. The second benchmark sets a floor with bare copies.
constexpr int kDraws = 10000;
constexpr int kMaterials = 16;

// Writes a fixed value, or the mesh's transform when it is given one.
class CopyCallback : public ZKRMaterialCB::CallbackObject
{
public:
    // Registers exactly one semantic, which is why onApply can use parameters[0] without looking
    // further.
    CopyCallback(ZKUUniqueID& ids, char const* semantic) : CallbackObject(ids) { addParamSemantic(semantic); }
    void onApply(ZKRMaterialCB::Context& context) override
    {
        // Sixteen floats make 64 bytes, enough for the whole of MeshMatrix; Tint takes 16 bytes,
        // the first four floats. The other twelve start as zero.
        float values[16] = {0.25f, 0.5f, 0.75f, 1.0f};
        if (context.transform != nullptr)
        {
            context.transform->get(values);
        }
        context.material.setCallbackDataParam(context.parameters[0], values);
    }
};

// Serves an empty translator, so every parameter passes straight through.
class Translators : public NullResourceManager
{
public:
    // Hands out the same translator on each request of the translator type and null for any other
    // type, so an effect that needed another resource would not find it here.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        return type == kResourceTypeMatT ? mTranslator : nullptr;
    }

private:
    ZKURefCountedPtr<IZKUResource> mTranslator{
        new ZKRMaterialTranslator(ZKUResourceName(u"Effects/ParamTrans.trn"))};
};

void BM_MaterialApply(benchmark::State& state)
{
    StartedRenderer renderer;
    std::vector<std::string> log;
    auto* device = new FakeRALEffect(log);
    device->param("FrameTime", 4)
        .param("Tint", 16)
        .param("MeshMatrix", 64)
        .param("Extra", 44)
        .texture("texture0");
    // The cast is unchecked: it relies on the started renderer having a fake device. The effect
    // must be set on it before init runs below.
    auto& fake = static_cast<FakeRALDevice&>(*gR->getRALDevice());
    fake.effect = device;
    ZKURefCountedPtr<ZKREffect> const effect(new ZKREffect(ZKUResourceName(u"effects/bench.xml")));
    ZKUMemSeeker file(nullptr, 0);
    effect->init(fake, file, eFXQuality{2}, Translators());

    ZKUpdateablesSet updateables;
    ZKURefCountedPtr<IZKRTexture> const texture(new PixelTexture(4, 4));
    std::vector<ZKURefCountedPtr<ZKRMaterial>> materials;
    // All the materials share one effect and one texture, so changing material between draws
    // doesn't change the effect.
    for (int i = 0; i < kMaterials; ++i)
    {
        materials.emplace_back(
            new ZKRMaterial(ZKUResourceName(u"materials/bench.zkmat"), renderer.time(), updateables));
        materials.back()->setEffect(effect);
        materials.back()->setTextureParam(0, texture.get());
    }
    ZKRTimeCallback time(renderer.mIds, renderer.time());
    CopyCallback tint(renderer.mIds, "Tint"), mesh(renderer.mIds, "MeshMatrix");
    ZKRGlobalCallbackManager& global = gR->getGlobalCallbackManager();
    // The manager is given the addresses of objects on this function's stack, so each one added
    // here is removed again at the end, before it goes out of scope.
    global.addGlobalCallback(&time);
    global.addGlobalCallback(&tint);
    global.addGlobalPerMeshCallback(&mesh);
    ZKUTransform world;
    world.setTranslation(ZKUVector3(1.0f, 2.0f, 3.0f));

    auto frame = [&]
    {
        for (int i = 0; i < kDraws; ++i)
        {
            // The draws go round the materials in turn: draw 16 is back at material 0, and each
            // material is applied 625 times a frame.
            materials[i % kMaterials]->apply(world, nullptr);
        }
    };
    // Memory that is taken once, on first use, is taken here, before the first reading.
    frame();
    auto const before = memoryManagerUse();
    for (auto _ : state)
    {
        frame();
    }
    auto const after = memoryManagerUse();
    // Adds the fall of the first figure to the rise of the second, so a change in either shows. A
    // first figure going from 1,000 to 900 and a second from 5 to 7 would give 102.
    state.counters["memory_after_first_frame"] =
        static_cast<double>(before.first - after.first) + static_cast<double>(after.second - before.second);
    state.SetItemsProcessed(state.iterations() * kDraws);
    global.removeGlobalCallback(&time);
    global.removeGlobalCallback(&tint);
    global.removeGlobalPerMeshCallback(&mesh);
}

void BM_PlainBlockCopies(benchmark::State& state)
{
    std::array<unsigned char, 64> source{};
    std::array<unsigned char, 64> target{};
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            // Changes the source for each copy, so the copies can't be merged into one.
            source[0] = static_cast<unsigned char>(i);
            std::memcpy(target.data(), source.data(), source.size());
            benchmark::DoNotOptimize(target);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

BENCHMARK(BM_MaterialApply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBlockCopies)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // Looks before using at, which throws for a benchmark that a filter has left out.
            if (times.count("BM_MaterialApply") && times.count("BM_PlainBlockCopies"))
            {
                std::printf("material apply %.3f ms a frame (goal < 5 ms); plain copies %.3f ms\n",
                            times.at("BM_MaterialApply"), times.at("BM_PlainBlockCopies"));
            }
        });
    return runBenchmarks(argc, argv, reporter, false);
}
