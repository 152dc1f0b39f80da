// Sphere culling against a view frustum beside a plain loop over the six plane distances.
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "render/ZKRFrustum.h"

#include "console/MTX.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Counts how many of 10,000 spheres are not outside a perspective frustum, first with the
// frustum's own sphere test and then with a loop over its planes. Both benchmarks build the same
// frustum and the same spheres before timing starts, so their rates can be compared directly.
constexpr int kSpheres = 10000;

struct Sphere
{
    ZKUVector3 centre;
    float radius;
};

ZKRFrustum makeFrustum()
{
    Mtx44 m;
    // The bounds are top, bottom, left, right, near and far; the view looks down negative z, and
    // at depth d it reaches 0.55 * d to each side.
    C_MTXFrustum(m, 0.4f, -0.4f, -0.55f, 0.55f, 1.0f, 500.0f);
    return ZKRFrustum(
        ZKUTransform(ZKUMatrix(m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3],
                               m[2][0], m[2][1], m[2][2], m[2][3], m[3][0], m[3][1], m[3][2], m[3][3])));
}

// Spheres spread around the camera, about a third of them in view.
std::vector<Sphere> makeSpheres()
{
    std::vector<Sphere> spheres(kSpheres);
    // A fixed seed gives both benchmarks identical spheres.
    unsigned int seed = 12345;
    auto next = [&seed](float range)
    {
        seed = seed * 1103515245u + 12345u;
        // Scales 16 bits of the seed to 0..1 and centres them, so the result lies within half the
        // range either side of zero.
        return (static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f - 0.5f) * range;
    };
    for (Sphere& sphere : spheres)
    {
        // x and y fall within 200 of the axis, z between -450 and 150, so some spheres lie behind
        // the camera; radii run from 1 to 3. Braces fix the order of the calls, which keeps the
        // series repeatable.
        sphere = {{next(400.0f), next(400.0f), next(600.0f) - 150.0f}, 1.0f + 0.5f * (next(4.0f) + 2.0f)};
    }
    return spheres;
}

void BM_FrustumSphereCull(benchmark::State& state)
{
    ZKRFrustum const frustum = makeFrustum();
    std::vector<Sphere> const spheres = makeSpheres();
    for (auto _ : state)
    {
        int visible = 0;
        for (Sphere const& sphere : spheres)
        {
            visible += frustum.isSphereStrictlyOutside(sphere.centre, sphere.radius) ? 0 : 1;
        }
        benchmark::DoNotOptimize(visible);
    }
    // Makes the report show spheres per second rather than whole passes.
    state.SetItemsProcessed(state.iterations() * kSpheres);
}
BENCHMARK(BM_FrustumSphereCull);

// The reference: all six plane distances of every sphere, no early exit.
void BM_AllSixPlanes(benchmark::State& state)
{
    ZKRFrustum const frustum = makeFrustum();
    std::vector<Sphere> const spheres = makeSpheres();
    for (auto _ : state)
    {
        int visible = 0;
        for (Sphere const& sphere : spheres)
        {
            bool outside = false;
            for (int plane = 0; plane < ZKRFrustum::kPlaneCount; ++plane)
            {
                // Distances are positive on the inner side: at -2 a radius of 1.5 gives -0.5,
                // outside, while a radius of 2 gives 0 and still counts as visible. The |= has no
                // short cut, so every plane is evaluated.
                outside |= frustum.getPlane(plane).signedDist(sphere.centre) + sphere.radius < 0.0f;
            }
            visible += outside ? 0 : 1;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kSpheres);
}
BENCHMARK(BM_AllSixPlanes);
} // namespace

BENCHMARK_MAIN();
