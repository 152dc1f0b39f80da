// An animal's dirt as the care tools change it, each beside a plain memset of the same texture's
// bytes: a brush stroke's disc of radius 0.05 taken away from a 256 x 256 RGBA dirt texture (target
// 0.2 ms) and a whole-animal level set on a 512 x 512 one (target 5 ms), each with its
// DirtRemovedFromAnimal on a bus without listeners.
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector2.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "entity/ZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXDirtCleaner.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/material/ZKRTextureFactory.h"
#include "render/material/ZKRTextureManipulator.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The bench reports nothing: its textures lock.
class SilentErrors : public IZKErrorHandler
{
public:
    void report(char const*) override {}
};

// The message types and the bus come before any texture, which listens on the bus.
bool install(SALWii& sal, ZKUMessageManager& bus)
{
    SAL::setInstance(&sal);
    RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    IZKUMessageHandler::setMessageManager(&bus);
    return true;
}

// An animal whose fully-dirty pattern is a mid grey of side by side texels, and its cleaner.
struct DirtyAnimal
{
    explicit DirtyAnimal(unsigned int side)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kGUIDToken, 7u, kAllocBucketGeneral);
        map->setProperty(kPctDirtyToken, 1.0f, kAllocBucketGeneral);
        map->setProperty(kPctCleanThresholdToken, 2.0f, kAllocBucketGeneral);
        animal = ZKURefCountedPtr<ZKEntity>(new ZKEntity(map));
        ZKURefCountedPtr<ZKRTexture> const fully = make(side, 0.6f);
        ZKURefCountedPtr<ZKRTexture> const ceiling = make(side, 1.0f);
        cleaner = ZKURefCountedPtr<QXDirtCleaner>(new QXDirtCleaner(
            device, bus, *animal, ZKEntityHandle(animal.get(), nullptr), fully, ceiling, errors));
    }
    ~DirtyAnimal()
    {
        cleaner = ZKURefCountedPtr<QXDirtCleaner>();
        animal = ZKURefCountedPtr<ZKEntity>();
        IZKUMessageHandler::setMessageManager(nullptr);
    }
    ZKURefCountedPtr<ZKRTexture> make(unsigned int side, float grey)
    {
        ZKURefCountedPtr<ZKRTexture> const texture(
            dynamic_cast<ZKRTexture*>(factory.create(side, side, 1, kRALSurfaceFormat_RGBA8, false, false).get()));
        ZKRTextureManipulator fill(*texture);
        if (fill.lock())
            fill.colorFill(ZKUColor(grey, grey, grey, grey));
        return texture;
    }

    SALWii sal;
    ZKUMessageManager bus;
    bool installed = install(sal, bus);
    RALDeviceWii device{nullptr};
    ZKRTextureFactory factory{device};
    SilentErrors errors;
    ZKURefCountedPtr<ZKEntity> animal;
    ZKURefCountedPtr<QXDirtCleaner> cleaner;
};

void BM_RemoveDirtRadius005On256(benchmark::State& state)
{
    DirtyAnimal dirty(256);
    float u = 0.1f;
    for (auto _ : state)
    {
        // Along a row, and the whole dirt back every 8 strokes, so that each stroke has dirt to take.
        u = u > 0.85f ? 0.1f : u + 0.1f;
        if (u == 0.1f)
        {
            state.PauseTiming();
            dirty.cleaner->setDirtLevel(100, true);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(dirty.cleaner->removeDirt(ZKUVector2(u, 0.5f), 0.05f, 0.5f));
    }
}
BENCHMARK(BM_RemoveDirtRadius005On256)->Unit(benchmark::kMicrosecond);

void BM_SetDirtLevelOn512(benchmark::State& state)
{
    DirtyAnimal dirty(512);
    unsigned char level = 0;
    for (auto _ : state)
    {
        level = static_cast<unsigned char>((level + 37) % 101);
        dirty.cleaner->setDirtLevel(level, true);
    }
}
BENCHMARK(BM_SetDirtLevelOn512)->Unit(benchmark::kMicrosecond);

void BM_MemsetOf(benchmark::State& state)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(state.range(0)) * state.range(0) * 4);
    int value = 0;
    for (auto _ : state)
    {
        std::memset(bytes.data(), ++value & 0xFF, bytes.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetOf)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
