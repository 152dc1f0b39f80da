// One drawn frame of the video player over the video kit stand-in: a 160 x 120 movie scaled to the
// screen through the graphics stand-in. Beside the time, "allocations/frame" counts the host heap
// and kit allocations a drawn frame makes once each frame buffer has been drawn once (the graphics
// stand-in's texture cache takes its entry then); it is expected to be 0.
#include "core/memory/ZKMemory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/platform/SALWii.h"
#include "render/FakeRALDevice.h"
#include "resource/video/MovieDisc.h"
#include "resource/video/ZKBink.h"

#include "console/GX.h"
#include "videokit/Bink.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace
{
long gAllocations = 0;

void* counted(std::size_t size)
{
    ++gAllocations;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
    {
        throw std::bad_alloc();
    }
    return p;
}

void* kitAllocate(u32 bytes)
{
    ++gAllocations;
    return std::aligned_alloc(32, (bytes + 31) & ~31u);
}

void kitFree(void* block)
{
    std::free(block);
}

// Engine objects made with new (bucket) go back to the memory manager.
void release(void* p) noexcept
{
    if (zkOwnsMemory(p))
    {
        zkDeallocateMemory(p);
    }
    else
    {
        std::free(p);
    }
}

// The console device's calls cost nothing here and record nothing.
struct QuietDevice : FakeRALDevice
{
    void resetDeviceStates() override {}
    void setTransformWorld(ZKUTransform const&) override {}
    void setTransformView(ZKUTransform const&) override {}
    void setTransformProj(ZKUTransform const&) override {}
};
} // namespace

void* operator new(std::size_t size)
{
    return counted(size);
}

void* operator new[](std::size_t size)
{
    return counted(size);
}

void operator delete(void* p) noexcept
{
    release(p);
}

void operator delete[](void* p) noexcept
{
    release(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}

static void BM_VideoFrame(benchmark::State& state)
{
    SALWii sal;
    SAL::setInstance(&sal);
    GXInit(nullptr, 0);
    MovieDisc const disc;
    // Frames are due 1000 times a second, so that the pacing waits as little as possible.
    std::string const path = disc.write("movie.bik", 160, 120, 240, 1000);
    ZKUMessageManager bus;
    QuietDevice device;
    ZKBink video(bus, device);
    BinkSetMemory(kitAllocate, kitFree);
    long counted = 0;
    long frames = 0;
    u32 warming = 0;
    for (auto _ : state)
    {
        if (video.isAtEndOfMovie())
        {
            state.PauseTiming();
            video.stopMovie();
            video.startMovie(path.c_str());
            warming = kBinkFrameBufferCount;
            state.ResumeTiming();
        }
        long const before = gAllocations;
        video.draw(device, false);
        if (warming > 0)
        {
            --warming;
        }
        else
        {
            counted += gAllocations - before;
            ++frames;
        }
    }
    video.stopMovie();
    BinkSetMemory(nullptr, nullptr);
    SAL::setInstance(nullptr);
    state.counters["allocations/frame"] = frames > 0 ? static_cast<double>(counted) / frames : 0.0;
}
BENCHMARK(BM_VideoFrame);

BENCHMARK_MAIN();
