// The climbing planner over a tree of 64 local frames: loading it (all-pair shortest paths,
// goal: under 1 ms) and one path from the foot of the trunk to the tip of the last branch, beside a
// plain breadth-first search over the same tree's neighbour lists.
#include "navigation/ZKLocalFramePlanner.h"
#include "physkit/hkSimpleLocalFrame.h"
#include "support/LabelFigures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <queue>
#include <vector>

namespace
{
// Builds one tree in two forms, linked hkSimpleLocalFrame objects for the planner and lists of
// neighbour indices for the plain search, and times three jobs on it. The first benchmark loads
// the tree into a planner again and again, the second asks a planner loaded beforehand for a path,
// and the third finds the route breadth-first. Both path benchmarks rely on the numbering: frame 0
// is the foot and frame 63 the tip of the last branch.
constexpr int kFrames = 64;

// A trunk of 16 frames, each of the upper 12 with a branch of 4 frames: 16 + 48 = 64.
struct ClimbTree
{
    ClimbTree()
    {
        frames.push_back(make(nullptr, -1, 0.0f, 0.0f, 0.0f));
        for (int i = 1; i < 16; ++i)
        {
            frames.push_back(make(frames.back(), i - 1, 0.0f, 0.5f, 0.0f));
        }
        // Branches are numbered after the trunk, so the one on trunk frame t starts at 16 + 4 * (t
        // - 4): frame 15 carries 60 to 63.
        for (int trunk = 4; trunk < 16; ++trunk)
        {
            hkSimpleLocalFrame* at = frames[static_cast<std::size_t>(trunk)];
            int atIndex = trunk;
            for (int i = 0; i < 4; ++i)
            {
                frames.push_back(make(at, atIndex, trunk % 2 == 0 ? 0.4f : -0.4f, 0.1f, 0.0f));
                at = frames.back();
                atIndex = static_cast<int>(frames.size()) - 1;
            }
        }
    }
    // Releasing the root is enough, as make() leaves every other frame held by its parent alone.
    ~ClimbTree() { frames.front()->removeReference(); }

    hkSimpleLocalFrame* make(hkSimpleLocalFrame* parent, int parentIndex, float x, float y, float z)
    {
        auto* const frame = new hkSimpleLocalFrame();
        hkTransform transform;
        transform.setTranslation({x, y, z, 0.0f});
        frame->setTransform(transform);
        // The list is added before any linking because the new frame's index is read from the list
        // count. It matches the index in frames only while callers push each result straight away.
        neighbours.emplace_back();
        if (parent != nullptr)
        {
            parent->addChildFrame(frame);
            // The parent holds the frame from here on, so the creation reference is dropped. The
            // root keeps its own for the destructor.
            frame->removeReference();
            int const index = static_cast<int>(neighbours.size()) - 1;
            neighbours[static_cast<std::size_t>(parentIndex)].push_back(index);
            neighbours.back().push_back(parentIndex);
        }
        return frame;
    }

    std::vector<hkSimpleLocalFrame*> frames;
    std::vector<std::vector<int>> neighbours;
};

void BM_LoadClimbPlanner64Frames(benchmark::State& state)
{
    ClimbTree const tree;
    ZKLocalFramePlanner planner(nullptr);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(planner.setupPlannerWithLocalFrameRoot({}, tree.frames.front()));
    }
    labelFigures(state, {{"frames", static_cast<double>(planner.getFrames().size())}});
}
BENCHMARK(BM_LoadClimbPlanner64Frames)->Unit(benchmark::kMicrosecond);

void BM_ClimbPathFootToBranchTip(benchmark::State& state)
{
    ClimbTree const tree;
    ZKLocalFramePlanner planner(nullptr, tree.frames.front());
    hkTransform tip;
    // The offsets from foot to tip add up to x = 4 * -0.4 = -1.6 and y = 15 * 0.5 + 4 * 0.1 = 7.9.
    tree.frames.back()->getTransformToRoot(tip);
    ZKUVector3 const target(tip.getTranslation().x, tip.getTranslation().y, tip.getTranslation().z);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(planner.generatePath({0.1f, 0.0f, 0.0f}, target));
    }
    labelFigures(state, {{"waypoints", static_cast<double>(planner.getPath().size())}});
}
BENCHMARK(BM_ClimbPathFootToBranchTip)->Unit(benchmark::kMicrosecond);

// The same path by breadth-first search over the neighbour lists.
void BM_BreadthFirstFootToBranchTip(benchmark::State& state)
{
    ClimbTree const tree;
    std::vector<int> before(kFrames);
    std::vector<int> path;
    for (auto _ : state)
    {
        // -2 marks a frame not reached yet, -1 the start, which has no predecessor.
        std::fill(before.begin(), before.end(), -2);
        std::queue<int> open;
        open.push(0);
        before[0] = -1;
        while (!open.empty())
        {
            int const node = open.front();
            open.pop();
            for (int const next : tree.neighbours[static_cast<std::size_t>(node)])
            {
                // Lists hold the parent as well as the children, so without this test the search
                // would go back and forth without end.
                if (before[static_cast<std::size_t>(next)] == -2)
                {
                    before[static_cast<std::size_t>(next)] = node;
                    open.push(next);
                }
            }
        }
        path.clear();
        // Walks back from the tip, 63 to 60 and then 15 to 0, which gives 20 frames, tip first;
        // the start's -1 ends the loop.
        for (int node = kFrames - 1; node >= 0; node = before[static_cast<std::size_t>(node)])
        {
            path.push_back(node);
        }
        benchmark::DoNotOptimize(path.data());
    }
    labelFigures(state, {{"waypoints", static_cast<double>(path.size() + 1)}});
}
BENCHMARK(BM_BreadthFirstFootToBranchTip)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
