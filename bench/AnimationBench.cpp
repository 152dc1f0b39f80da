// One frame of 50 animals of 40 bones: each samples two clips, blends them, turns the pose into
// model space and skins a 400-vertex mesh through the engine's skinner; beside it, a plain loop of
// the same quaternion and vector work on bare floats. The target is under 2 ms a frame on one core.
#include "animkit/hkMatrix4.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaPoseBlend.h"
#include "animkit/hkaSkeletonUtils.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "render/scene/ZKFastSkinner.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace
{
// Builds one scene of two shared clips and many animals, then times the chain from clip sampling
// to skinned vertices. Each animal owns its controls, poses, joint matrices and mesh, and each
// step reads the buffer the step before it filled: two sampled poses, the blended pose, the model
// pose, the joint matrices and the output vertices. The second benchmark does comparable
// arithmetic on its own float arrays and touches none of the scene. Setup and allocation stay
// outside both timed loops.
constexpr int kAnimals = 50;
constexpr int kBones = 40;
// Eleven keys 0.1 s apart run from 0.0 to 1.0, so the last key falls on the clip's duration of
// 1.0.
constexpr int kKeys = 11;
constexpr unsigned int kVertices = 400;
constexpr float kFrame = 1.0f / 30.0f;

// A one-second clip with a key every tenth of a second on every bone.
struct AnimationBenchClip
{
    std::vector<hkReal> times = std::vector<hkReal>(kKeys);
    std::vector<hkQsTransform> keys = std::vector<hkQsTransform>(kBones * kKeys);
    std::vector<hkaAnimation::TransformTrack> tracks = std::vector<hkaAnimation::TransformTrack>(kBones);
    std::vector<hkInt16> bones = std::vector<hkInt16>(kBones);
    hkaAnimation clip;
    hkaAnimationBinding binding;

    explicit AnimationBenchClip(float phase)
    {
        for (int k = 0; k < kKeys; ++k)
            times[static_cast<std::size_t>(k)] = 0.1f * static_cast<float>(k);
        for (int b = 0; b < kBones; ++b)
        {
            for (int k = 0; k < kKeys; ++k)
            {
                // Keys lie bone by bone, eleven in a row: key 3 of bone 2 is at 2 * 11 + 3 = 25.
                // The tracks below rely on this layout.
                hkQsTransform& key = keys[static_cast<std::size_t>(b * kKeys + k)];
                key.m_translation = {0, 0.1f, 0.05f * std::sin(phase + static_cast<float>(k)), 0};
                // Swings about the z axis by at most 0.3 radians. Adding the bone number to the
                // key number gives neighbouring bones different angles at the same time.
                key.m_rotation.setAxisAngle({0, 0, 1, 0},
                                            0.3f * std::sin(phase + 0.6f * static_cast<float>(k + b)));
            }
            // Each track points at its own run of eleven keys, while all tracks share the one list
            // of times.
            tracks[static_cast<std::size_t>(b)] = {times.data(), &keys[static_cast<std::size_t>(b * kKeys)],
                                                   kKeys};
            // Track b drives bone b, so the mapping is the identity.
            bones[static_cast<std::size_t>(b)] = static_cast<hkInt16>(b);
        }
        clip.m_duration = 1.0f;
        clip.m_transformTracks = tracks.data();
        clip.m_numberOfTransformTracks = kBones;
        // The binding points at the clip beside it, and the clip points into the vectors above. A
        // copy of this struct would still refer to the original's members, so it is built in place
        // and stays there.
        binding.m_animation = &clip;
        binding.m_numberOfSkeletonBones = kBones;
        binding.m_transformTrackToBoneIndices = bones.data();
        binding.m_numTransformTrackToBoneIndices = kBones;
    }
};

struct AnimationBenchVertex
{
    float position[3];
    float normal[3];
    float uv[2];
    ZKFastSkinner::ZKPackedJointWeight weights;
};

struct AnimationBenchAnimal
{
    std::unique_ptr<hkaDefaultAnimationControl> walk, run;
    std::vector<hkQsTransform> a = std::vector<hkQsTransform>(kBones), b = std::vector<hkQsTransform>(kBones),
                               model = std::vector<hkQsTransform>(kBones);
    std::vector<hkMatrix4> bindings = std::vector<hkMatrix4>(kBones);
    std::vector<ZKFastSkinner::JointMatrix> joints = std::vector<ZKFastSkinner::JointMatrix>(kBones);
    std::vector<AnimationBenchVertex> vertices = std::vector<AnimationBenchVertex>(kVertices);
    // Eight floats a vertex match a position, a normal and one uv pair, 3,200 floats for the mesh.
    std::vector<float> out = std::vector<float>(kVertices * 8);
    ZKFastSkinner::Streams in;
};

struct AnimationBenchScene
{
    // Declared before the animals because their controls are given pointers to these bindings.
    // Members are destroyed in reverse order, so the controls go first.
    AnimationBenchClip walk{0.0f}, run{1.3f};
    std::vector<hkInt16> parents = std::vector<hkInt16>(kBones);
    std::vector<AnimationBenchAnimal> animals = std::vector<AnimationBenchAnimal>(kAnimals);

    AnimationBenchScene()
    {
        // The bones form one chain: bone 0 has parent -1 and every other bone hangs on the one
        // before it. Parents therefore come before their children.
        for (int b = 0; b < kBones; ++b)
            parents[static_cast<std::size_t>(b)] = static_cast<hkInt16>(b - 1);
        for (int i = 0; i < kAnimals; ++i)
        {
            AnimationBenchAnimal& animal = animals[static_cast<std::size_t>(i)];
            animal.walk = std::make_unique<hkaDefaultAnimationControl>(&walk.binding);
            animal.run = std::make_unique<hkaDefaultAnimationControl>(&run.binding);
            // Spreads the animals over the walk clip, from 0 s for the first to 0.637 s for the
            // last, so they do not all sample the same keys.
            animal.walk->setLocalTime(0.013f * static_cast<float>(i));
            for (hkMatrix4& binding : animal.bindings)
                binding.setIdentity();
            for (unsigned int v = 0; v < kVertices; ++v)
            {
                float const f = static_cast<float>(v);
                // Wraps the index into 0 to 39. Vertex 35 gets bones 35, 2, 8 and 24, so a vertex
                // draws on joints spread over the array. The four weights add up to 255.
                auto const bone = [](unsigned int n) { return n % kBones; };
                animal.vertices[v] = {
                    {std::sin(f), std::cos(f), f * 0.001f},
                    {0, 1, 0},
                    {f * 0.01f, 0.5f},
                    {{100, 80, 50, 25}, {bone(v), bone(v + 7), bone(v + 13), bone(v + 29)}}};
            }
            // The streams point straight into the vertex vector, which must not be resized from
            // here on.
            auto const* base = reinterpret_cast<unsigned char const*>(animal.vertices.data());
            animal.in.vertexCount = kVertices;
            animal.in.positions = base + offsetof(AnimationBenchVertex, position);
            animal.in.normals = base + offsetof(AnimationBenchVertex, normal);
            animal.in.weights = base + offsetof(AnimationBenchVertex, weights);
            animal.in.texCoords = base + offsetof(AnimationBenchVertex, uv);
            // All four streams read the same interleaved array, so each steps by one whole vertex.
            animal.in.positionStride = animal.in.normalStride = animal.in.weightStride =
                animal.in.texCoordStride = sizeof(AnimationBenchVertex);
            animal.in.texCoordSets = 1;
        }
    }
};

void BM_AnimalsFrame(benchmark::State& state)
{
    AnimationBenchScene scene;
    for (auto _ : state)
    {
        for (AnimationBenchAnimal& animal : scene.animals)
        {
            // The controls live through the whole run, so each iteration samples the clips a
            // thirtieth of a second further on.
            animal.walk->update(kFrame);
            animal.run->update(kFrame);
            animal.walk->samplePose(animal.a.data(), kBones);
            animal.run->samplePose(animal.b.data(), kBones);
            // The result overwrites the first input pose. Nothing is lost, because that pose is
            // sampled anew in the next iteration.
            hkaPoseBlend::blend(kBones, animal.a.data(), animal.b.data(), 0.4f, animal.a.data());
            hkaSkeletonUtils::transformLocalPoseToModelPose(kBones, scene.parents.data(), animal.a.data(),
                                                            animal.model.data());
            ZKFastSkinner::buildJointMatrices(animal.model.data(), kBones, animal.bindings.data(),
                                              animal.joints.data());
            ZKFastSkinner::skinStreamed(animal.joints.data(), animal.in, animal.out.data());
            benchmark::DoNotOptimize(animal.out.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * kAnimals);
}
BENCHMARK(BM_AnimalsFrame)->Unit(benchmark::kMicrosecond);

// The reference: per animal and bone, two key pairs blended as normalised quaternions and lines,
// the two results blended again, and one quaternion product and rotated vector for model space,
// on bare floats; then the same 3 x 4 products per vertex the skinner's four influences need.
void BM_PlainQuaternionAndVectorLoop(benchmark::State& state)
{
    // Each bone has two keys of eight floats: a quaternion in 0 to 3 with w last, a translation in
    // 4 to 6, and slot 7 left unused.
    std::vector<float> keys(kBones * 2 * 8), pose(kBones * 8), model(kBones * 8);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = std::sin(static_cast<float>(i));
    std::vector<float> out(kVertices * 3);
    // Three rows of four: an identity rotation with the translation 1, 2, 3 in the last column.
    float const m[12] = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3};
    auto lerp = [](float const* p, float const* q, float t, float* r)
    {
        float n = 0;
        for (int c = 0; c < 4; ++c)
        {
            r[c] = p[c] + (q[c] - p[c]) * t;
            n += r[c] * r[c];
        }
        float const inv = 1.0f / std::sqrt(n);
        for (int c = 0; c < 4; ++c)
            r[c] *= inv;
        for (int c = 4; c < 7; ++c)
            r[c] = p[c] + (q[c] - p[c]) * t;
    };
    for (auto _ : state)
    {
        for (int animal = 0; animal < kAnimals; ++animal)
        {
            for (int b = 0; b < kBones; ++b)
            {
                float const* k = &keys[static_cast<std::size_t>(b * 16)];
                float first[8], second[8];
                lerp(k, k + 8, 0.3f, first);
                // The keys are swapped here, so 0.6 of the way back equals 0.4 of the way forward.
                // It makes a second pose that differs from the first.
                lerp(k + 8, k, 0.6f, second);
                float* p = &pose[static_cast<std::size_t>(b * 8)];
                lerp(first, second, 0.4f, p);
                float* q = &model[static_cast<std::size_t>(b * 8)];
                // Bone 0 has no parent and is combined with its own pose, which keeps the work per
                // bone equal. Later bones read the model entry written one step earlier, so the
                // loop must run upwards.
                float const* a = b > 0 ? &model[static_cast<std::size_t>((b - 1) * 8)] : p;
                // The quaternion product of parent and local rotation, parent on the left.
                q[0] = a[3] * p[0] + a[0] * p[3] + a[1] * p[2] - a[2] * p[1];
                q[1] = a[3] * p[1] - a[0] * p[2] + a[1] * p[3] + a[2] * p[0];
                q[2] = a[3] * p[2] + a[0] * p[1] - a[1] * p[0] + a[2] * p[3];
                q[3] = a[3] * p[3] - a[0] * p[0] - a[1] * p[1] - a[2] * p[2];
                // Rotates the local translation without a matrix: t is twice the cross product of
                // the parent's vector part and the translation, and the lines below add w * t and
                // the cross product with t.
                float const tx = 2 * (a[1] * p[6] - a[2] * p[5]), ty = 2 * (a[2] * p[4] - a[0] * p[6]),
                            tz = 2 * (a[0] * p[5] - a[1] * p[4]);
                q[4] = a[4] + p[4] + a[3] * tx + a[1] * tz - a[2] * ty;
                q[5] = a[5] + p[5] + a[3] * ty + a[2] * tx - a[0] * tz;
                q[6] = a[6] + p[6] + a[3] * tz + a[0] * ty - a[1] * tx;
            }
            // Four influences of three rows make 12 row products a vertex, 4,800 an animal.
            // Reading the model array keeps the pose work above in use, and the sums simply add up
            // in the output because only their cost matters.
            for (unsigned int v = 0; v < kVertices; ++v)
                for (int influence = 0; influence < 4; ++influence)
                    for (int r = 0; r < 3; ++r)
                        out[v * 3 + static_cast<unsigned int>(r)] += m[r * 4] * model[0] +
                                                                     m[r * 4 + 1] * model[1] +
                                                                     m[r * 4 + 2] * model[2] + m[r * 4 + 3];
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * kAnimals);
}
BENCHMARK(BM_PlainQuaternionAndVectorLoop)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
