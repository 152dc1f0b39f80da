// 50 animals' light-weight behaviour components, each updated and generated per frame with its
// graph raising four events that the component routes (two footstep sounds, of which the duplicate
// filter plays one, an AI notice no system knows and an event for no system), beside the bare graph
// updates and generates of the same graphs. Beside the time, "allocations/frame" counts the heap allocations
// of a warm frame of the components (the queues have grown by then). A third run marks each animal's mirror
// tree (its clip inside an Idle machine inside the Root machine) after the frame; "allocations/marking"
// counts what the markings allocate.
#include "BenchCountingBus.h"
#include "BenchNewCounter.h"
#include "animation/behaviour/ZKLightWeightBehaviorComponent.h"
#include "animation/tree/ZKBehaviorNode.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbStateMachine.h"
#include "core/math/ZKEntityHandle.h"
#include "entity/EntityFakes.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/FakePhysicsWorld.h"
#include "support/TestBehavior.h"
#include "support/LabelFigures.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Sets what a behaviour component adds to a frame against what its graph costs alone. Each test
// behaviour builds a tiny graph over a one-bone clip held in its own members. The herd pairs each
// behaviour with a component, and its components share one bus, property map factory, physics
// component and world. Each component is updated and then generated within a frame, and the two
// component runs do this for thirty untimed frames before they measure. The bare run drives the
// graphs itself, with an event queue per graph and no component.
constexpr int kBehaviourComponentBenchAnimals = 50;
constexpr int kBehaviourComponentBenchWarmFrames = 30;
constexpr float kBehaviourComponentBenchStep = 1.0f / 30.0f;

// One looping clip of one frame's length whose four triggers raise the four events every update;
// nested, the clip runs inside an Idle machine inside the Root machine.
class BehaviourComponentBenchBehavior : public TestBehavior
{
public:
    // Builds the clip from the inside out: keys, track, animation, binding, control, generator,
    // then the graph around it. The animation, the binding and the control hold pointers into this
    // object's members, so a behaviour has to stay at one address, which is why its users keep it
    // on the heap.
    explicit BehaviourComponentBenchBehavior(bool nested = false)
    {
        // The two keys lie at 0 and one step and are both identity, so the pose never moves and
        // sampling it costs as little as it can.
        mTimes[1] = kBehaviourComponentBenchStep;
        mKeys[0].setIdentity();
        mKeys[1].setIdentity();
        mAnimation.m_duration = kBehaviourComponentBenchStep;
        mAnimation.m_transformTracks = &mTrack;
        mAnimation.m_numberOfTransformTracks = 1;
        mBinding.m_numberOfSkeletonBones = 1;
        mBinding.m_animation = &mAnimation;
        mBinding.m_transformTrackToBoneIndices = &mBoneIndex;
        mBinding.m_numTransformTrackToBoneIndices = 1;

        setGraph(new hkbBehaviorGraph());
        char const* const events[] = {"Unrouted", "SFX_NULL_Step", "JVR_Unknown", "Plain"};
        for (char const* event : events)
        {
            mGraph->getData().addEvent(event);
        }
        auto* const clip = new hkbClipGenerator();
        auto* const control = new hkaDefaultAnimationControl(&mBinding);
        clip->setAnimationControl(control);
        control->removeReference();
        // Positions in the list of names above: the step sound twice, then the unknown notice,
        // then the plain event. Position 0, "Unrouted", is never raised by a trigger.
        int const raised[] = {1, 1, 2, 3};
        for (int i = 0; i < 4; ++i)
        {
            // The triggers fall at 0.1, 0.3, 0.5 and 0.7 of the clip, about 3, 10, 17 and 23 ms
            // into its 33 ms. As the clip is exactly one step long, an update of one step passes
            // each of them once.
            clip->m_triggers.push_back({kBehaviourComponentBenchStep * (0.1f + 0.2f * static_cast<float>(i)), raised[i]});
        }
        hkbGenerator* root = clip;
        // Wraps from the inside out, so Idle takes the clip first and Root then takes Idle. The
        // order of the names decides the nesting.
        for (char const* machine : {"Idle", "Root"})
        {
            if (!nested)
            {
                break;
            }
            auto* const wrapper = new hkbStateMachine();
            wrapper->setName(machine);
            wrapper->addState({0, "Only", root, {}});
            // The new machine's state holds the generator from here on, so the reference from its
            // creation is given up before root moves on to the wrapper.
            root->removeReference();
            root = wrapper;
        }
        mGraph->setRootGenerator(root);
        root->removeReference();
    }

    hkReal mTimes[2] = {0.0f, 0.0f};
    hkQsTransform mKeys[2];
    hkaAnimation::TransformTrack mTrack{mTimes, mKeys, 2};
    hkaAnimation mAnimation;
    hkInt16 mBoneIndex = 0;
    hkaAnimationBinding mBinding;
};

struct BehaviourComponentBenchHerd
{
    // Handles are numbered from 1, so animal 0 gets 1 and animal 49 gets 50. With nested set, each
    // graph has its clip under the two machines instead of at the root.
    explicit BehaviourComponentBenchHerd(bool nested = false)
    {
        for (int i = 0; i < kBehaviourComponentBenchAnimals; ++i)
        {
            behaviors.emplace_back(new BehaviourComponentBenchBehavior(nested));
            components.emplace_back(new ZKLightWeightBehaviorComponent(
                {bus, maps, behaviors.back(), physics, world, nullptr, kControllerLightWeight,
                 ZKEntityHandle(static_cast<unsigned int>(i + 1), nullptr), false, nullptr}));
        }
    }

    // Members are destroyed in reverse order, so the components go first, then the behaviours, and
    // what the components were built with goes last. Keep the two vectors at the end.
    BenchCountingBus bus;
    ZKPropertyMapFactory maps;
    FakePhysicsComponent physics;
    FakePhysicsWorld world;
    std::vector<ZKURefCountedPtr<IZKBehavior>> behaviors;
    std::vector<ZKURefCountedPtr<ZKLightWeightBehaviorComponent>> components;
};

static void BM_BehaviourComponents(benchmark::State& state)
{
    BehaviourComponentBenchHerd herd;
    ZKUTransform placement;
    auto frame = [&herd, &placement] {
        for (auto const& component : herd.components)
        {
            component->update(kBehaviourComponentBenchStep);
            component->generate(kBehaviourComponentBenchStep, placement);
        }
    };
    for (int i = 0; i < kBehaviourComponentBenchWarmFrames; ++i)
    {
        frame();
    }
    long allocations = 0;
    long frames = 0;
    // Taken after the warm frames, so that their messages stay out of the figure.
    long const sentBefore = herd.bus.sent;
    for (auto _ : state)
    {
        // The counter is read right around the frame, which keeps allocations made elsewhere in
        // the loop out of the sum. The result is for the whole herd, not for one animal.
        long const before = gBenchNewCount;
        frame();
        allocations += gBenchNewCount - before;
        ++frames;
    }
    labelFigures(state, {{"allocations/frame", frames > 0 ? static_cast<double>(allocations) / frames : 0.0},
                         {"messages/frame",
                          frames > 0 ? static_cast<double>(herd.bus.sent - sentBefore) / frames : 0.0}});
}
BENCHMARK(BM_BehaviourComponents)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The measured time covers update, generate and marking together. Only the allocation count is
// narrowed to the marking, by reading the counter just before and after updateBehaviorTree.
static void BM_BehaviourComponentsMarkingMirrorTrees(benchmark::State& state)
{
    BehaviourComponentBenchHerd herd(true);
    // Nodes come from the engine's buckets, which this program's counting delete cannot take back:
    // the tree lives for the run.
    static ZKBehaviorNode* const sRoot = new ZKBehaviorNode(nullptr, ZKStringToken("Root"));
    ZKBehaviorNode& root = *sRoot;
    // Named like the inner machine of the nested graph, so that the marking can be checked on it.
    ZKBehaviorNode* const idle = root.createChild(ZKStringToken("Idle"));
    ZKUTransform placement;
    long allocations = 0;
    long markings = 0;
    long marked = 0;
    for (int i = 0; i < kBehaviourComponentBenchWarmFrames; ++i)
    {
        for (auto const& component : herd.components)
        {
            component->update(kBehaviourComponentBenchStep);
            component->generate(kBehaviourComponentBenchStep, placement);
            component->updateBehaviorTree(&root);
        }
    }
    for (auto _ : state)
    {
        for (auto const& component : herd.components)
        {
            component->update(kBehaviourComponentBenchStep);
            component->generate(kBehaviourComponentBenchStep, placement);
            long const before = gBenchNewCount;
            component->updateBehaviorTree(&root);
            allocations += gBenchNewCount - before;
            ++markings;
            // Read before endFrame closes the frame on both nodes. One tree serves the whole herd,
            // so each animal's marking is judged on its own: 1.0 in the label means that every
            // marking left Idle active, 0.0 that none did.
            marked += idle->isActive() ? 1 : 0;
            root.endFrame();
            idle->endFrame();
        }
    }
    labelFigures(state, {{"allocations/marking", markings > 0 ? static_cast<double>(allocations) / markings : 0.0},
                         {"Idle marked/marking", markings > 0 ? static_cast<double>(marked) / markings : 0.0}});
}
BENCHMARK(BM_BehaviourComponentsMarkingMirrorTrees)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The baseline for the components: one context and one single-bone output serve every graph, and
// each generate writes over the last. There are no warm frames and no allocation count here, only
// time.
static void BM_BareGraphUpdates(benchmark::State& state)
{
    std::vector<std::unique_ptr<BehaviourComponentBenchBehavior>> behaviors;
    std::vector<std::unique_ptr<hkbEventQueue>> queues;
    hkbContext context;
    hkbGeneratorOutput output(1);
    for (int i = 0; i < kBehaviourComponentBenchAnimals; ++i)
    {
        behaviors.push_back(std::make_unique<BehaviourComponentBenchBehavior>());
        queues.push_back(std::make_unique<hkbEventQueue>());
        // No component stands around these graphs, so they are activated by hand before their
        // first update.
        behaviors.back()->mGraph->activate(context);
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kBehaviourComponentBenchAnimals; ++i)
        {
            behaviors[static_cast<std::size_t>(i)]->mGraph->update(context, kBehaviourComponentBenchStep,
                                                                  *queues[static_cast<std::size_t>(i)]);
            // Nobody reads the events in this run. Without the clear, the four raised per update
            // would pile up in the queue from frame to frame.
            queues[static_cast<std::size_t>(i)]->clear();
            behaviors[static_cast<std::size_t>(i)]->mGraph->generate(context, output);
        }
    }
}
BENCHMARK(BM_BareGraphUpdates)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
