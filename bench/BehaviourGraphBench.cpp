// 50 behaviour graphs, each a state machine over a synced parametric blend of two clips and a third
// clip, updated and generated per frame, beside sampling and blending the same two clips directly
// for 50 characters. Beside the time, "allocations/frame" counts the heap allocations a frame of
// the graphs makes once they have run through both states and a transition.
#include "BenchNewCounter.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbStateMachine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{

// Weighs the graph machinery against the bare arithmetic of sampling and blending. Clips are made
// up in memory and wrapped in fresh generators for each graph, so the graphs share key data but
// keep their own playing state. The graph run sends each graph its toggle event at staggered
// frames, updates it with its own queue and generates into one shared output. The direct run
// samples the walk and trot tracks at a common phase and interpolates them bone by bone. The clips
// must outlive the graphs, whose controls point at the clips' bindings.
constexpr int kBones = 40;
constexpr int kKeys = 31;
constexpr int kGraphs = 50;

// A clip of kBones bones, each swinging about its own axis over the clip's length.
struct BehaviourBenchClip
{
    // The vectors get their final size here and must not be resized later, because the tracks, the
    // animation and the binding keep raw pointers into them. For the same reason a clip must not
    // be copied, as the copy would point into the first one's data.
    explicit BehaviourBenchClip(hkReal duration)
        : times(kKeys)
        , keys(static_cast<std::size_t>(kBones * kKeys))
        , tracks(kBones)
        , boneIndices(kBones)
    {
        // Keys are evenly spaced and include both ends: with a duration of 0.6, key 15 of 0 to 30
        // lies at 0.3 s. One list of times serves every track.
        for (int k = 0; k < kKeys; ++k)
            times[static_cast<std::size_t>(k)] = duration * static_cast<hkReal>(k) / (kKeys - 1);
        for (int b = 0; b < kBones; ++b)
        {
            for (int k = 0; k < kKeys; ++k)
            {
                // Keys are stored bone after bone, so key 5 of bone 2 is at 2 * 31 + 5 = 67, and
                // each track can point at one unbroken run of 31.
                hkQsTransform& key = keys[static_cast<std::size_t>(b * kKeys + k)];
                // The phase makes one full turn from the first key to the last, so both hold the
                // same pose but for rounding and the clip loops without a jump.
                hkReal const phase = 6.2831853f * static_cast<hkReal>(k) / (kKeys - 1);
                key.m_translation = {0.1f * static_cast<hkReal>(b), std::sin(phase) * 0.05f, 0.0f, 0.0f};
                key.m_rotation.setAxisAngle({0.0f, 0.0f, 1.0f, 0.0f}, 0.3f * std::sin(phase + static_cast<hkReal>(b)));
            }
            tracks[static_cast<std::size_t>(b)] = {times.data(), &keys[static_cast<std::size_t>(b * kKeys)], kKeys};
            boneIndices[static_cast<std::size_t>(b)] = static_cast<hkInt16>(b);
        }
        clip.m_duration = duration;
        clip.m_transformTracks = tracks.data();
        clip.m_numberOfTransformTracks = kBones;
        binding.m_numberOfSkeletonBones = kBones;
        binding.m_animation = &clip;
        binding.m_transformTrackToBoneIndices = boneIndices.data();
        binding.m_numTransformTrackToBoneIndices = kBones;
    }

    // The caller owns the returned reference. The control's own creation reference is dropped
    // because the generator holds the control by then.
    hkbClipGenerator* makeGenerator() const
    {
        auto* generator = new hkbClipGenerator();
        auto* control = new hkaDefaultAnimationControl(&binding);
        generator->setAnimationControl(control);
        control->removeReference();
        return generator;
    }

    std::vector<hkReal> times;
    std::vector<hkQsTransform> keys;
    std::vector<hkaAnimation::TransformTrack> tracks;
    std::vector<hkInt16> boneIndices;
    hkaAnimation clip;
    hkaAnimationBinding binding;
};

// State 0: walk and trot blended halfway, synced; state 1: run. Event 0 moves between them over
// 0.2 s.
hkbBehaviorGraph* makeBehaviourBenchGraph(BehaviourBenchClip const& walk, BehaviourBenchClip const& trot,
                                          BehaviourBenchClip const& run)
{
    auto* blender = new hkbBlenderGenerator();
    blender->m_flags = hkbBlenderGenerator::FLAG_SYNC | hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND;
    // Halfway between the children's positions 0.0 and 1.0, so walk and trot weigh the same.
    blender->m_blendParameter = 0.5f;
    hkbClipGenerator* walkClip = walk.makeGenerator();
    hkbClipGenerator* trotClip = trot.makeGenerator();
    blender->addChild(walkClip, 0.0f);
    blender->addChild(trotClip, 1.0f);
    walkClip->removeReference();
    trotClip->removeReference();
    hkbClipGenerator* runClip = run.makeGenerator();
    auto* machine = new hkbStateMachine();
    // Each transition reads as event, target state, duration: event 0 leads from Move to Run, and
    // in the next line from Run back to Move. The same event therefore toggles, whichever state is
    // current.
    machine->addState({0, "Move", blender, {{0, 1, 0.2f}}});
    machine->addState({1, "Run", runClip, {{0, 0, 0.2f}}});
    blender->removeReference();
    runClip->removeReference();
    auto* graph = new hkbBehaviorGraph();
    graph->getData().addEvent("Toggle");
    graph->setRootGenerator(machine);
    machine->removeReference();
    // The graph keeps the machine, the machine keeps its states' generators, and the caller must
    // release the graph.
    return graph;
}
} // namespace

static void BM_BehaviourGraphs(benchmark::State& state)
{
    BehaviourBenchClip walk(1.0f);
    BehaviourBenchClip trot(0.6f);
    BehaviourBenchClip run(0.5f);
    std::vector<hkbBehaviorGraph*> graphs;
    std::vector<std::unique_ptr<hkbEventQueue>> queues;
    hkbContext context;
    for (int i = 0; i < kGraphs; ++i)
    {
        graphs.push_back(makeBehaviourBenchGraph(walk, trot, run));
        queues.push_back(std::make_unique<hkbEventQueue>());
        graphs.back()->activate(context);
    }
    hkbGeneratorOutput output(kBones);
    long frame = 0;
    long counted = 0;
    long countedFrames = 0;
    // Both states and a transition each way before counting.
    constexpr long kWarmFrames = 120;
    for (auto _ : state)
    {
        long const before = gBenchNewCount;
        for (int i = 0; i < kGraphs; ++i)
        {
            // Each graph toggles once in 30 frames, a second of its time, and the remainder
            // spreads the toggles out: graphs 0 and 30 go on frame 0, graph 20 alone on frame 20.
            // The event is queued before the update that is to read it. A 0.2 s transition lasts
            // about six frames, so on any frame only some graphs are in one.
            if (frame % 30 == i % 30)
                queues[static_cast<std::size_t>(i)]->enqueue(0);
            graphs[static_cast<std::size_t>(i)]->update(context, 1.0f / 30.0f, *queues[static_cast<std::size_t>(i)]);
            graphs[static_cast<std::size_t>(i)]->generate(context, output);
        }
        benchmark::DoNotOptimize(output.getPoseLocal()[kBones - 1].m_translation.y);
        // Counting starts with the 121st frame, when each graph has been toggled four times. The
        // warm frames are still part of the measured time, and a run of 120 frames or fewer
        // reports 0.0.
        if (++frame > kWarmFrames)
        {
            counted += gBenchNewCount - before;
            ++countedFrames;
        }
    }
    // The vector holds plain pointers, so each graph is deactivated and released by hand while the
    // context and the clips still exist.
    for (hkbBehaviorGraph* graph : graphs)
    {
        graph->deactivate(context);
        graph->removeReference();
    }
    state.counters["allocations/frame"] = countedFrames > 0 ? static_cast<double>(counted) / countedFrames : 0.0;
}
BENCHMARK(BM_BehaviourGraphs)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

static void BM_SampleClipsDirectly(benchmark::State& state)
{
    BehaviourBenchClip walk(1.0f);
    BehaviourBenchClip trot(0.6f);
    std::vector<hkQsTransform> a(kBones);
    std::vector<hkQsTransform> b(kBones);
    std::vector<hkQsTransform> pose(kBones);
    hkReal phase = 0.0f;
    for (auto _ : state)
    {
        // The phase is a share of the cycle, not seconds. The cycle of 0.8 s is the mean of the
        // 1.0 s walk and the 0.6 s trot, so a frame adds about 0.042 and 24 frames make a turn. At
        // phase 0.5 walk is sampled at 0.5 s and trot at 0.3 s.
        phase = std::fmod(phase + 1.0f / 30.0f / 0.8f, 1.0f);
        for (int i = 0; i < kGraphs; ++i)
        {
            for (int bone = 0; bone < kBones; ++bone)
            {
                walk.clip.sampleTransformTrack(bone, phase * walk.clip.m_duration, a[static_cast<std::size_t>(bone)]);
                trot.clip.sampleTransformTrack(bone, phase * trot.clip.m_duration, b[static_cast<std::size_t>(bone)]);
                pose[static_cast<std::size_t>(bone)].setInterpolate(a[static_cast<std::size_t>(bone)],
                                                                    b[static_cast<std::size_t>(bone)], 0.5f);
            }
        }
        // Keeps the optimiser from dropping work whose result nobody else reads.
        benchmark::DoNotOptimize(pose[kBones - 1].m_translation.y);
    }
}
BENCHMARK(BM_SampleClipsDirectly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
