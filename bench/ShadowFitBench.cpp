// Fitting the shadow camera to the exhibit's focus box beside a plain min/max over the same 36
// points. The fit keeps its cloud in the 36 points it reserves, so it takes no memory per frame.
#include "core/math/ZKUVector2.h"
#include "render/ZKRAABox.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRShadowCamera.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The exhibit camera's focus box around the exhibit, and a viewer looking into it.
ZKRAABox const kFocusBox({0.0f, 1.5f, 0.0f}, 24.0f, 5.0f, 18.0f);
ZKUVector3 const kLight(0.35f, -1.0f, 0.25f);

ZKRPerspectiveCamera makeViewer()
{
    ZKRPerspectiveCamera camera;
    camera.setProj(1.0f, 300.0f, 4.0f / 3.0f, 0.8f, 0.0f, 0.0f, false);
    camera.syncProj();
    camera.setView({0.0f, 9.0f, 26.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, true);
    return camera;
}

void BM_ShadowCameraFit(benchmark::State& state)
{
    ZKRPerspectiveCamera const viewer = makeViewer();
    ZKRShadowCamera camera;
    for (auto _ : state)
    {
        camera.setup(viewer, kLight, kFocusBox, ZKUVector2(1.0f, 0.890625f));
        benchmark::DoNotOptimize(camera.getWorldToTexture());
    }
}
BENCHMARK(BM_ShadowCameraFit);

void BM_PlainMinMaxOf36Points(benchmark::State& state)
{
    std::array<ZKUVector3, 36> points;
    for (unsigned int i = 0; i < points.size(); ++i)
    {
        float const t = static_cast<float>(i);
        points[i] = {12.0f * std::sin(t), 2.5f * std::cos(3.0f * t), 9.0f * std::sin(7.0f * t)};
    }
    for (auto _ : state)
    {
        ZKUVector3 low = points[0];
        ZKUVector3 high = points[0];
        for (ZKUVector3 const& p : points)
        {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
    }
}
BENCHMARK(BM_PlainMinMaxOf36Points);
} // namespace

BENCHMARK_MAIN();
