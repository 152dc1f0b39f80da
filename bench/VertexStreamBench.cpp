// A frame's dynamic geometry through the streaming vertex buffer: 10,000 locks and unlocks of
// four 24-byte vertices a frame, rewound each frame as the renderer does, beside a plain pointer
// bump through as many bytes of one array. A lock is cursor arithmetic; what it adds to the bump
// is the device buffer's lock and its unlock's cache hand-over.
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/device/RALDeviceWii.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kLocksPerFrame = 10000;
constexpr int kVertices = 4;
constexpr int kStride = 24;

void streamingLocks(benchmark::State& state)
{
    RALDeviceWii device(nullptr);
    ZKRStreamingVertexBuffer buffer(device);
    void* out = nullptr;
    buffer.onLock(kVertices, kStride, out);
    for (auto _ : state)
    {
        buffer.rewind();
        for (int i = 0; i < kLocksPerFrame; ++i)
        {
            benchmark::DoNotOptimize(buffer.onLock(kVertices, kStride, out));
            buffer.onUnlock();
        }
    }
    state.SetItemsProcessed(state.iterations() * kLocksPerFrame);
}
BENCHMARK(streamingLocks);

void pointerBump(benchmark::State& state)
{
    std::vector<unsigned char> memory(ZKRStreamingVertexBuffer::kDefaultSize);
    for (auto _ : state)
    {
        std::size_t cursor = 0;
        for (int i = 0; i < kLocksPerFrame; ++i)
        {
            std::size_t const bytes = kVertices * kStride;
            cursor = cursor + bytes > memory.size() ? 0 : cursor;
            unsigned char* out = memory.data() + cursor;
            benchmark::DoNotOptimize(out);
            cursor += bytes;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLocksPerFrame);
}
BENCHMARK(pointerBump);
} // namespace

BENCHMARK_MAIN();
