// One pick of the pick-best generator among eight one-second clips on a 40-bone character, beside
// playing the same clips to their ends without the generator; and a frame of the generator's generate
// once it is active. "allocations/iteration" counts the heap allocations of the measured calls.
#include "BenchNewCounter.h"
#include "animation/nodes/ZKPickBestGenerator.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{

// Builds a character and eight synthetic clips in memory, then times the pick-best generator's
// choice, the clips run directly, and the generator's output step. Each benchmark makes its own
// scene, which owns the character, the clips and the generator that refers to them. The animation
// structures point into vectors held beside them, so those vectors keep their size and the clips
// cannot be copied. Two of the loops read a global allocation counter before and after the
// measured call and report the average. The 31 keys span 30 intervals, with one key at each end of
// the second.
constexpr int kPickBestBenchBones = 40;
constexpr int kPickBestBenchClips = 8;
constexpr int kPickBestBenchKeys = 31;

// A chain of 40 bones, the fifth the ribcage, at the identity placement.
class PickBestBenchCharacter : public hkbCharacter
{
public:
    // The vectors get their full size up front because the skeleton and the bones keep raw
    // pointers into them. Growing one later would leave those pointers dangling.
    PickBestBenchCharacter()
        : m_names(kPickBestBenchBones), m_bones(kPickBestBenchBones), m_bonePointers(kPickBestBenchBones),
          m_parents(kPickBestBenchBones), m_pose(kPickBestBenchBones)
    {
        for (std::size_t i = 0; i < m_names.size(); ++i)
        {
            m_names[i] = i == 4 ? "Ribcage" : "Bone" + std::to_string(i);
            // The bone borrows the characters of the string, so m_names must stay unchanged for as
            // long as the skeleton is used.
            m_bones[i].m_name = m_names[i].c_str();
            m_bonePointers[i] = &m_bones[i];
            // Each bone's parent is the one before it, and bone 0 gets -1 for no parent.
            m_parents[i] = static_cast<hkInt16>(static_cast<int>(i) - 1);
            m_pose[i].m_translation = {0.0f, 0.0f, 0.25f, 0.0f};
        }
        m_skeleton.m_parentIndices = m_parents.data();
        m_skeleton.m_numParentIndices = kPickBestBenchBones;
        m_skeleton.m_bones = m_bonePointers.data();
        m_skeleton.m_numBones = kPickBestBenchBones;
        m_setup.m_animationSkeleton = &m_skeleton;
        // The context points back at this very object, so a copied character would carry a context
        // that still refers to the first.
        m_context.m_character = this;
    }

    hkbCharacterSetup const* getSetup() const override { return &m_setup; }
    hkQsTransform& getWorldFromModel() override { return m_worldFromModel; }
    hkQsTransform* getPoseLocal() override { return m_pose.data(); }
    hkbEventQueue* getEventQueue() override { return &m_queue; }
    // With no ragdoll, and nearby queries that add nothing to the caller's list, the character
    // stands alone and no physics world is needed.
    hkbRagdollController* getRagdollController() override { return nullptr; }
    void getNearbyRigidBodies(hkVector4 const&, hkReal, hkpWorld*, std::vector<hkpRigidBody*>&, bool,
                              bool) override
    {
    }
    void getNearbyCharacters(hkReal, std::vector<hkbCharacter*>&) override {}

    std::vector<std::string> m_names;
    std::vector<hkaBone> m_bones;
    std::vector<hkaBone*> m_bonePointers;
    std::vector<hkInt16> m_parents;
    std::vector<hkQsTransform> m_pose;
    hkaSkeleton m_skeleton;
    hkbCharacterSetup m_setup;
    hkQsTransform m_worldFromModel;
    hkbEventQueue m_queue;
    hkbContext m_context;
};

// A one-second clip keyed at 30 frames a second on every bone, moving the character `forward` metres.
struct PickBestBenchClip
{
    // Every bone has the same motion, a turn about x that grows evenly to 0.1, while the extracted
    // motion carries the character forward along z. Clips made with different distances therefore
    // differ only in how far they travel.
    explicit PickBestBenchClip(hkReal forward)
        : times(kPickBestBenchKeys), keys(kPickBestBenchBones * kPickBestBenchKeys), motionKeys(kPickBestBenchKeys),
          tracks(kPickBestBenchBones), boneIndices(kPickBestBenchBones)
    {
        for (int k = 0; k < kPickBestBenchKeys; ++k)
        {
            // Runs from 0 to exactly 1: key 15 falls at 0.5 and key 30 at the end.
            hkReal const t = static_cast<hkReal>(k) / (kPickBestBenchKeys - 1);
            times[static_cast<std::size_t>(k)] = t;
            motionKeys[static_cast<std::size_t>(k)].m_translation = {0.0f, 0.0f, forward * t, 0.0f};
            // Keys are stored bone by bone, 31 to a bone, so that each track is one unbroken run.
            // Key 5 of bone 2 is at index 67.
            for (int b = 0; b < kPickBestBenchBones; ++b)
                keys[static_cast<std::size_t>(b * kPickBestBenchKeys + k)].m_rotation.setAxisAngle(
                    {1.0f, 0.0f, 0.0f, 0.0f}, 0.1f * t);
        }
        for (int b = 0; b < kPickBestBenchBones; ++b)
        {
            // All tracks share one list of times and differ only in where their keys begin. Track
            // b drives bone b.
            tracks[static_cast<std::size_t>(b)] = {times.data(), keys.data() + b * kPickBestBenchKeys, kPickBestBenchKeys};
            boneIndices[static_cast<std::size_t>(b)] = static_cast<hkInt16>(b);
        }
        motion = {times.data(), motionKeys.data(), kPickBestBenchKeys};
        clip.m_duration = 1.0f;
        clip.m_transformTracks = tracks.data();
        clip.m_numberOfTransformTracks = kPickBestBenchBones;
        clip.m_extractedMotion = &motion;
        binding.m_numberOfSkeletonBones = kPickBestBenchBones;
        binding.m_animation = &clip;
        binding.m_transformTrackToBoneIndices = boneIndices.data();
        binding.m_numTransformTrackToBoneIndices = kPickBestBenchBones;
        generator = new hkbClipGenerator();
        auto* control = new hkaDefaultAnimationControl(&binding);
        generator->setAnimationControl(control);
        // The generator holds the control from here on, so the local reference is given up.
        control->removeReference();
    }
    // The release happens before the members are destroyed, while the binding and the key data
    // that the control uses still exist.
    ~PickBestBenchClip() { generator->removeReference(); }
    // A copy would point into the first clip's vectors and release the same generator twice.
    PickBestBenchClip(PickBestBenchClip const&) = delete;
    PickBestBenchClip& operator=(PickBestBenchClip const&) = delete;

    std::vector<hkReal> times;
    std::vector<hkQsTransform> keys;
    std::vector<hkQsTransform> motionKeys;
    std::vector<hkaAnimation::TransformTrack> tracks;
    hkaAnimation::TransformTrack motion;
    std::vector<hkInt16> boneIndices;
    hkaAnimation clip;
    hkaAnimationBinding binding;
    hkbClipGenerator* generator;
};

struct PickBestBenchScene
{
    PickBestBenchScene()
    {
        for (int i = 0; i < kPickBestBenchClips; ++i)
        {
            // The clips travel 0.5, 1.0 and so on up to 4.0 metres. Each is allocated on its own,
            // so its internal pointers hold when the vector grows.
            clips.push_back(std::make_unique<PickBestBenchClip>(0.5f * static_cast<hkReal>(i + 1)));
            pick->m_generators.add(clips.back()->generator);
        }
        // The target lies between the ends of the fourth clip, at 2.0, and the fifth, at 2.5. It
        // is 0.2 from one and 0.3 from the other, and no two clips end equally far from it.
        pick->m_targetPosition = {0.0f, 0.0f, 2.2f, 0.0f};
        pick->m_eventWhenDone = 0;
    }
    // Runs before the clips are destroyed, so the generator lets go of them while they are still
    // alive.
    ~PickBestBenchScene() { pick->removeReference(); }
    PickBestBenchScene(PickBestBenchScene const&) = delete;
    PickBestBenchScene& operator=(PickBestBenchScene const&) = delete;

    PickBestBenchCharacter character;
    std::vector<std::unique_ptr<PickBestBenchClip>> clips;
    // Initialised before the constructor's body, which already adds clips to it.
    ZKPickBestGenerator* pick = new ZKPickBestGenerator();
};

// Gives 0 when the loop never ran, instead of dividing by zero.
void PickBestBenchCount(benchmark::State& state, long allocations, long iterations)
{
    state.counters["allocations/iteration"] = iterations > 0 ? static_cast<double>(allocations) / iterations : 0.0;
}
} // namespace

static void BM_PickBest(benchmark::State& state)
{
    PickBestBenchScene scene;
    long allocations = 0;
    long iterations = 0;
    for (auto _ : state)
    {
        // Reading the counter right around the call leaves out allocations made by the scene and
        // by the benchmark library.
        long const before = gBenchNewCount;
        benchmark::DoNotOptimize(scene.pick->pickBest(scene.character.m_context));
        allocations += gBenchNewCount - before;
        ++iterations;
    }
    PickBestBenchCount(state, allocations, iterations);
}
BENCHMARK(BM_PickBest)->Unit(benchmark::kMicrosecond);

// The same eight clips played to their ends into one output, without the generator.
static void BM_ClipsToTheirEnds(benchmark::State& state)
{
    PickBestBenchScene scene;
    hkbGeneratorOutput output(kPickBestBenchBones);
    for (auto _ : state)
        for (auto const& clip : scene.clips)
        {
            // Every clip is activated again before it is run, and is then given its whole duration
            // in one call, which takes it straight to its end. One iteration covers all eight
            // clips, to set against a single pick.
            clip->generator->activate(scene.character.m_context);
            clip->generator->generate(scene.character.m_context, nullptr, output, clip->generator->getDurationLocalTime());
            benchmark::DoNotOptimize(output.getWorldFromModel().m_translation.z);
        }
}
BENCHMARK(BM_ClipsToTheirEnds)->Unit(benchmark::kMicrosecond);

// The generator's generate once active: a copy of its clip's output.
static void BM_PickBestGenerate(benchmark::State& state)
{
    PickBestBenchScene scene;
    // Activation happens once, ahead of the loop, so its cost is not in the measured time.
    scene.pick->activate(scene.character.m_context);
    hkbGeneratorOutput child(kPickBestBenchBones);
    hkbGeneratorOutput output(kPickBestBenchBones);
    hkbGeneratorOutput const* children[] = {&child};
    long allocations = 0;
    long iterations = 0;
    for (auto _ : state)
    {
        long const before = gBenchNewCount;
        // The time passed is zero, where the clips above were given their full length, so repeated
        // calls do not advance it. The single child output stands in for the clip's result and is
        // never filled by a clip.
        scene.pick->generate(scene.character.m_context, children, output, 0.0f);
        allocations += gBenchNewCount - before;
        ++iterations;
        benchmark::DoNotOptimize(output.getPoseLocal()[1].m_rotation.m_vec.x);
    }
    PickBestBenchCount(state, allocations, iterations);
}
BENCHMARK(BM_PickBestGenerate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
