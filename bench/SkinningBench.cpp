// Skinning one frame of a 4,000-vertex mesh with four influences per vertex over 60 bones (joint
// matrices and the default kernel), beside the same number of plain 3 x 4 matrix-vector products.
// The console's budget for it is about 0.3 ms.
#include "animkit/hkMatrix4.h"
#include "animkit/hkQsTransform.h"
#include "render/scene/ZKFastSkinner.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
using namespace ZKFastSkinner;

// Skins a synthetic mesh through the streamed kernel and compares that with a bare matrix product
// per vertex. makeMesh() builds the vertices, bones and output buffer once, outside the timed
// loops, and describes the vertices to the kernel as strided streams. Both benchmarks use the same
// mesh layout and report vertices as items, so their rates compare directly.
constexpr unsigned int kVertices = 4000;
constexpr unsigned int kBones = 60;

struct Vertex
{
    float position[3];
    float normal[3];
    float uv[2];
    ZKPackedJointWeight weights;
};

struct Mesh
{
    std::vector<Vertex> vertices;
    std::vector<hkQsTransform> bones;
    std::vector<hkMatrix4> bindings;
    std::vector<JointMatrix> joints;
    std::vector<float> out;
    Streams in;
};

Mesh makeMesh()
{
    Mesh mesh;
    mesh.vertices.resize(kVertices);
    for (unsigned int v = 0; v < kVertices; ++v)
    {
        float const f = static_cast<float>(v);
        // The weights add up to 255. The bone offsets 0, 7, 13 and 29 stay distinct modulo 60, so
        // each vertex uses four different bones: vertex 50 takes 50, 57, 3 and 19.
        mesh.vertices[v] = {
            {std::sin(f), std::cos(f), f * 0.001f},
            {0, 1, 0},
            {f * 0.01f, 0.5f},
            {{100, 80, 50, 25}, {v % kBones, (v + 7) % kBones, (v + 13) % kBones, (v + 29) % kBones}}};
    }
    mesh.bones.resize(kBones);
    mesh.bindings.resize(kBones);
    for (unsigned int b = 0; b < kBones; ++b)
    {
        float const angle = 0.05f * static_cast<float>(b);
        mesh.bones[b].m_translation = {0.1f * static_cast<float>(b), 0, 0, 0};
        // A unit quaternion about the y axis, since the squares of sine and cosine add up to 1. It
        // turns the bone by twice the angle.
        mesh.bones[b].m_rotation.m_vec = {0, std::sin(angle), 0, std::cos(angle)};
        mesh.bindings[b].setIdentity();
    }
    mesh.joints.resize(kBones);
    // Eight floats per vertex: three for position, three for normal and two for texture
    // coordinates.
    mesh.out.resize(kVertices * 8);
    // The streams point into the vertex vector's storage. Moving the mesh keeps them valid, but
    // resizing the vertices or copying the mesh and dropping the first one would leave them
    // dangling.
    auto const* base = reinterpret_cast<unsigned char const*>(mesh.vertices.data());
    mesh.in.vertexCount = kVertices;
    mesh.in.positions = base + offsetof(Vertex, position);
    mesh.in.normals = base + offsetof(Vertex, normal);
    mesh.in.weights = base + offsetof(Vertex, weights);
    mesh.in.texCoords = base + offsetof(Vertex, uv);
    mesh.in.positionStride = mesh.in.normalStride = mesh.in.weightStride = mesh.in.texCoordStride =
        sizeof(Vertex);
    mesh.in.texCoordSets = 1;
    return mesh;
}

void BM_SkinFrame(benchmark::State& state)
{
    Mesh mesh = makeMesh();
    for (auto _ : state)
    {
        // Rebuilt in every iteration, because the joint matrices are part of a frame's cost and
        // the kernel reads them next.
        buildJointMatrices(mesh.bones.data(), kBones, mesh.bindings.data(), mesh.joints.data());
        skinStreamed(mesh.joints.data(), mesh.in, mesh.out.data());
        benchmark::DoNotOptimize(mesh.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * kVertices);
}
BENCHMARK(BM_SkinFrame)->Unit(benchmark::kMicrosecond);

// The reference: each vertex's position moved by one 3 x 4 matrix.
void BM_PlainMatrixVectorProducts(benchmark::State& state)
{
    Mesh mesh = makeMesh();
    // Three rows of four, with the translation (1, 2, 3) in the last column: the point (0, 1, 0)
    // becomes (1, 3, 3).
    JointMatrix const m = {{1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3}};
    for (auto _ : state)
    {
        float* out = mesh.out.data();
        for (Vertex const& v : mesh.vertices)
        {
            for (int r = 0; r < 3; ++r)
            {
                float const* row = m.m + r * 4;
                out[r] = row[0] * v.position[0] + row[1] * v.position[1] + row[2] * v.position[2] + row[3];
            }
            // Keeps the skinned layout's spacing of eight floats, though just three are written.
            out += 8;
        }
        benchmark::DoNotOptimize(mesh.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * kVertices);
}
BENCHMARK(BM_PlainMatrixVectorProducts)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
