// Binding textures as a draw does, one slot at a time: an ordinary texture hands its stored device
// texture to the slot in one call, beside the slot called directly with the pointer; an animated
// texture first chooses its frame, in the same time whether one interval or a million passed.
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectTextureInfo.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/material/ZKRAnimatedTexture.h"
#include "render/material/ZKRTextureFactory.h"

#include <benchmark/benchmark.h>

namespace
{
class Clock : public SALWii
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 0;
};

class Slot : public RALEffectTextureInfo
{
public:
    Slot() : RALEffectTextureInfo(RALEffectSemantic("texture0"), ZKUnicodeStringToken(), 0) {}
    void updateActiveState(IRALEffect&) override {}
    void setTexture(IRALTexture* texture) const override { benchmark::DoNotOptimize(bound = texture); }
    mutable IRALTexture* bound = nullptr;
};

// The clock, the message types and the bus come before any texture, which listens on the bus.
bool install(SALWii& clock, ZKUMessageManager& bus)
{
    SAL::setInstance(&clock);
    RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    IZKUMessageHandler::setMessageManager(&bus);
    return true;
}

struct Textures
{
    Textures()
    {
        for (int i = 0; i < 3; ++i)
        {
            animated->addAnimFrame(factory.create(8, 8, 1, kRALSurfaceFormat_RGBA8, false, false).get());
        }
    }
    ~Textures() { IZKUMessageHandler::setMessageManager(nullptr); }

    Clock clock;
    ZKUMessageManager bus;
    bool installed = install(clock, bus);
    RALDeviceWii device{nullptr};
    ZKRTextureFactory factory{device};
    ZKURefCountedPtr<IZKRTexture> still = factory.create(8, 8, 1, kRALSurfaceFormat_RGBA8, false, false);
    ZKURefCountedPtr<ZKRAnimatedTexture> animated{new ZKRAnimatedTexture(ZKUResourceName(u"a.zkat"), 3000)};
};

Textures& textures()
{
    static Textures sTextures;
    return sTextures;
}

void BM_BindTexture(benchmark::State& state)
{
    Slot const slot;
    IZKRTexture const& texture = *textures().still;
    for (auto _ : state)
    {
        texture.bind(slot);
    }
}
BENCHMARK(BM_BindTexture);

// The reference: the slot given the device texture directly.
void BM_SetSlotDirectly(benchmark::State& state)
{
    Slot const slot;
    IRALTexture* const device = textures().still->getRALTexture();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(device);
        slot.setTexture(device);
    }
}
BENCHMARK(BM_SetSlotDirectly);

// Each bind comes the given number of intervals after the last.
void BM_BindAnimatedTexture(benchmark::State& state)
{
    Slot const slot;
    Textures& all = textures();
    auto const step = static_cast<unsigned int>(state.range(0)) * all.animated->getInterval();
    for (auto _ : state)
    {
        all.clock.now += step;
        all.animated->bind(slot);
    }
}
BENCHMARK(BM_BindAnimatedTexture)->Arg(0)->Arg(1)->Arg(1000)->Arg(1000000);
} // namespace

BENCHMARK_MAIN();
