// A draw's matrix work: the renderer's transform cache given a new world matrix and asked for the
// world-view-projection, beside one plain 4 x 4 product in the same run. The cache pays one product
// per draw, so the two should be close.
#include "render/ZKRTransformCache.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
ZKUTransform worldAt(int draw)
{
    ZKUTransform world;
    world.setTranslation(ZKUVector3{static_cast<float>(draw & 63), 1.0f, 2.0f});
    return world;
}

void BM_TransformCacheDraw(benchmark::State& state)
{
    ZKRTransformCache cache;
    ZKUTransform view;
    view.setTranslation(ZKUVector3{0.0f, -2.0f, -10.0f});
    cache.setView(view, ZKUVector4{0.0f, 2.0f, 10.0f, 1.0f});
    cache.setProj(view);
    int draw = 0;
    for (auto _ : state)
    {
        cache.setWorld(worldAt(draw++));
        benchmark::DoNotOptimize(&cache.getWorldViewProj());
    }
}

void BM_PlainProduct(benchmark::State& state)
{
    float a[4][4] = {{1, 0, 0, 0}, {0, 1, 0, -2}, {0, 0, 1, -10}, {0, 0, 0, 1}};
    float out[4][4];
    int draw = 0;
    for (auto _ : state)
    {
        float b[4][4] = {
            {1, 0, 0, static_cast<float>(draw++ & 63)}, {0, 1, 0, 1}, {0, 0, 1, 2}, {0, 0, 0, 1}};
        for (int row = 0; row < 4; ++row)
        {
            for (int col = 0; col < 4; ++col)
            {
                out[row][col] = a[row][0] * b[0][col] + a[row][1] * b[1][col] + a[row][2] * b[2][col] +
                                a[row][3] * b[3][col];
            }
        }
        benchmark::DoNotOptimize(out);
    }
}

BENCHMARK(BM_TransformCacheDraw);
BENCHMARK(BM_PlainProduct);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            double const plain = times.count("BM_PlainProduct") ? times.at("BM_PlainProduct") : 0.0;
            if (plain > 0)
            {
                std::printf("transform cache draw / plain 4x4 product: %.2fx (goal <= 3)\n",
                            times.at("BM_TransformCacheDraw") / plain);
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
