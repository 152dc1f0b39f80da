// A ray pick of the buffer collider over a 2,000-triangle quantised mesh beside a plain loop of
// segment-triangle tests over the same triangles as floats.
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUVector3.h"
#include "render/ZKRBufferCollider.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKRFastVertexFormat.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using Format = ZKRFastVertexFormat;

// A wavy sheet of 41 x 26 vertices: 40 x 25 quads, 2,000 triangles.
constexpr int kColumns = 41;
constexpr int kRows = 26;
// Positions as signed 16-bit values with 8 fraction bits.
constexpr float kScale = 256.0f;

// Holds the same sheet twice: as indexed 16-bit positions for the collider, and as unindexed float
// corners, three per triangle in index order, for the plain loop.
struct Mesh
{
    // The format is handed the raw address of this vector's storage, so every position must be in
    // place before the format is built and none may be added afterwards. Moving the mesh keeps
    // that storage where it is.
    std::vector<std::int16_t> positions;
    std::vector<unsigned short> indices;
    std::vector<ZKUVector3> floatTriangles;
    Format format;
};

// Columns run from x = -10 to 10, rows from z = -6 to 6.5, and heights are 0, 0.25 or 0.5. All are
// multiples of 0.25, so scaling by 256 gives whole numbers that fit 16 bits, for example -10
// becomes -2560, and both forms of the mesh agree exactly.
ZKUVector3 vertexAt(int column, int row)
{
    return {column * 0.5f - 10.0f, ((column + row) % 3) * 0.25f, row * 0.5f - 6.0f};
}

Mesh makeMesh()
{
    Mesh mesh;
    for (int row = 0; row < kRows; ++row)
    {
        for (int column = 0; column < kColumns; ++column)
        {
            ZKUVector3 const p = vertexAt(column, row);
            for (float value : {p.x, p.y, p.z})
            {
                mesh.positions.push_back(static_cast<std::int16_t>(value * kScale));
            }
        }
    }
    for (int row = 0; row + 1 < kRows; ++row)
    {
        for (int column = 0; column + 1 < kColumns; ++column)
        {
            auto const at = [](int c, int r) { return static_cast<unsigned short>(r * kColumns + c); };
            // Two triangles share the diagonal from the next column to the next row. The quad at
            // column 0, row 0 gives 0, 1, 41 and then 1, 42, 41. The highest index is 25 * 41 + 40
            // = 1065.
            for (unsigned short i : {at(column, row), at(column + 1, row), at(column, row + 1),
                                     at(column + 1, row), at(column + 1, row + 1), at(column, row + 1)})
            {
                mesh.indices.push_back(i);
                // Undoes the index arithmetic to find the corner again: 42 is column 1, row 1.
                mesh.floatTriangles.push_back(vertexAt(i % kColumns, i / kColumns));
            }
        }
    }
    Format::MeshBufferAttributes attributes;
    attributes.SetSize(Format::VE_Position, 2, 3, 1);
    // The 8 fraction bits must match kScale, since 2^8 = 256; change the two together.
    attributes[Format::VE_Position].quantization = ZK_CPU::GQR_State(7, 8, 7, 8);
    attributes.ComputeLayout(Format::kLayoutInterleaved, kColumns * kRows);
    mesh.format =
        Format(kColumns * kRows, attributes, reinterpret_cast<unsigned char*>(mesh.positions.data()));
    return mesh;
}

// Straight down onto the middle of the sheet.
ZKULineSegment const kSegment({0.3f, 10.0f, 0.2f}, {0.0f, -20.0f, 0.0f});

void BM_FastRayPickQuantised(benchmark::State& state)
{
    Mesh const mesh = makeMesh();
    unsigned int const triangles = static_cast<unsigned int>(mesh.indices.size() / 3);
    ZKUVector3 point;
    for (auto _ : state)
    {
        // A new result for each pass, so that no hit from the pass before can affect this pick.
        ZKRCollisionResult result;
        result.mpPosition = &point;
        bool const hit = ZKRBufferCollider().fastRayPick(kSegment, &result, 0, mesh.indices.data(), 0,
                                                         triangles, mesh.format);
        benchmark::DoNotOptimize(hit);
        benchmark::DoNotOptimize(point);
    }
    // Counts triangles rather than picks, as the plain loop does, so that the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * triangles);
}
BENCHMARK(BM_FastRayPickQuantised);

void BM_PlainIntersectTriFloats(benchmark::State& state)
{
    Mesh const mesh = makeMesh();
    std::vector<ZKUVector3> const& corners = mesh.floatTriangles;
    for (auto _ : state)
    {
        // Starts above any real hit, so a segment that misses everything leaves it unchanged.
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
        {
            float t = 0.0f;
            // No early exit: every triangle is tested and the smallest t is kept. The && reads t
            // only after a reported hit.
            if (kSegment.intersectTri(corners[i], corners[i + 1], corners[i + 2], &t, nullptr) && t < best)
            {
                best = t;
            }
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(corners.size() / 3));
}
BENCHMARK(BM_PlainIntersectTriFloats);
} // namespace

BENCHMARK_MAIN();
