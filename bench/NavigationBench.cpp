// Navigation: regeneration of a graph of 1,000 circles (goal: under 20 ms) and an A* search across
// it (goal: under 2 ms, with no allocation: "allocations/search" must read 0) beside a plain
// std::priority_queue A* over the same neighbour lists; and 100 routes followed for one frame
// (goal: under 0.5 ms).
#include "core/message/ZKUMessageManager.h"
#include "navigation/ZKNavFeelerTerrainCollisionOperator.h"
#include "navigation/ZKNavRouteSnapShot.h"
#include "navigation/ZKNavigationRep.h"
#include "navigation/ZKPathingBias.h"
#include "navigation/ZKPathingNodePool.h"
#include "support/ArenaAllocations.h"
#include "support/LabelFigures.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <queue>
#include <vector>

namespace
{
// 40 x 25 circles of radius 1, 1.5 apart, with a few rocks cutting them.
constexpr int kColumns = 40;
constexpr int kRows = 25;

// Both pool and bus are handed to rep's constructor, so they are declared before it: members are
// built in declaration order and destroyed in reverse. Moving rep above them would pass it objects
// that do not exist yet.
struct Graph
{
    ZKUMessageManager bus;
    ZKPathingNodePool pool{ZKPathingNodePool::kPlannerNodeCount};
    ZKNavigationRep rep{&pool, bus};
    ZKNavFeelerTerrainCollisionOperator terrain;
};

// The graph is built on the heap and handed over by pointer, so the address of pool given to rep
// stays good while ownership moves to the caller.
std::unique_ptr<Graph> makeGraph()
{
    auto graph = std::make_unique<Graph>();
    // Rows are the outer loop because shapeAt finds a shape by row * 40 + column. Column 3 of row
    // 2 is added as number 83, with its centre at (4.5, 0, 3).
    for (int row = 0; row < kRows; ++row)
    {
        for (int column = 0; column < kColumns; ++column)
        {
            // At 1.5 apart, circles of radius 1 overlap their neighbours along a row or column by
            // 0.5, while diagonal ones, about 2.12 apart, do not touch.
            graph->rep.addNavShape({1.5f * column, 0.0f, 1.5f * row}, 1.0f, nullptr, nullptr, nullptr, {}, {}, false,
                                   false, kNavShapeLand, true, -1, -1, 2, 0, 0.0f, false);
        }
    }
    // The rocks stand at x = 4, 13, 22, 31, 40 and 49, with z cycling through 6, 10 and 14, so
    // they all fall inside the 58.5 by 36 field of centres.
    for (int rock = 0; rock < 6; ++rock)
    {
        graph->rep.addCullingShape({}, {}, {9.0f * rock + 4.0f, 0.0f, 6.0f + 4.0f * (rock % 3)}, 1.2f);
    }
    return graph;
}

// There is no range check: column must be below 40 and row below 25. Corner (0, 0) is index 0 and
// corner (39, 24) is index 999.
ZKNavShape* shapeAt(ZKNavigationRep const& rep, int column, int row)
{
    return rep.getNavigatibleRep()[row * kColumns + column];
}

void BM_RegenerateThousandShapes(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Each pass regenerates a newly built graph, so no pass starts from the result of an
        // earlier one. Building it is kept off the clock.
        state.PauseTiming();
        std::unique_ptr<Graph> graph = makeGraph();
        state.ResumeTiming();
        graph->rep.regenerateNavRep(graph->terrain);
        state.PauseTiming();
        // Freed by hand while the clock is stopped; left to the end of the loop body, the
        // destructor would run in timed code.
        graph.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegenerateThousandShapes)->Unit(benchmark::kMillisecond);

void BM_SearchAcrossThousandShapes(benchmark::State& state)
{
    std::unique_ptr<Graph> const graph = makeGraph();
    graph->rep.regenerateNavRep(graph->terrain);
    graph->rep.startup();
    ZKNavShape* const start = shapeAt(graph->rep, 0, 0);
    ZKNavShape* const end = shapeAt(graph->rep, kColumns - 1, kRows - 1);
    ZKNavRouteSnapShot route(nullptr, 1.0f, false, false);
    ZKPathingBias bias;
    bias.reserveShapes = false;
    long searches = 0;
    unsigned long allocations = 0;
    for (auto _ : state)
    {
        // Read afresh on each pass, so the difference taken below covers just this search and the
        // pool reset.
        unsigned long const before = arenaAllocations();
        eNavSystemPathCodes code = kNavPathPartial;
        graph->rep.getShortestRoute(start, end, route, code, bias);
        // Follows every search, here and in the route benchmark, so that the next search begins
        // with the pool reset. Its cost is part of the measured time.
        graph->pool.resetPosition();
        // The first search is left out of the count, since searches++ yields 0 there. If five
        // searches made 3, 0, 0, 0 and 0 allocations, the total stays 0.
        allocations += searches++ > 0 ? arenaAllocations() - before : 0;
        benchmark::DoNotOptimize(code);
    }
    // The divisor is searches - 1 to match the skipped first search. With a single pass there is
    // nothing to average, and the guard reports 0 instead of dividing by zero.
    labelFigures(state, {{"allocations/search",
                          searches > 1 ? static_cast<double>(allocations) / static_cast<double>(searches - 1) : 0.0},
                         {"route shapes", static_cast<double>(route.getRouteLength())}});
}
BENCHMARK(BM_SearchAcrossThousandShapes)->Unit(benchmark::kMicrosecond);

// The same search as a textbook A*: a binary heap of (f, shape) and a best-cost table.
void BM_PlainPriorityQueueSearch(benchmark::State& state)
{
    std::unique_ptr<Graph> const graph = makeGraph();
    graph->rep.regenerateNavRep(graph->terrain);
    ZKNavigationRep::ShapeList const& shapes = graph->rep.getNavigatibleRep();
    // The goal's mIndex is compared with list positions and used to index shapes, so it must equal
    // the shape's place in the list.
    int const goal = shapeAt(graph->rep, kColumns - 1, kRows - 1)->mIndex;
    std::vector<float> cost(shapes.size());
    std::vector<int> parent(shapes.size());
    using Entry = std::pair<float, int>;
    for (auto _ : state)
    {
        // 1e30 marks a shape as not reached, so the first path to it wins the comparison below.
        // The parent table needs no reset because the search never reads it.
        std::fill(cost.begin(), cost.end(), 1e30f);
        // std::greater turns the default max-heap into a min-heap, so top() is the entry with the
        // lowest f.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        cost[0] = 0.0f;
        open.push({0.0f, 0});
        while (!open.empty())
        {
            // An improved shape is pushed again and its old entry stays in the heap. When that one
            // surfaces it is expanded with the current cost[at], which normally improves nothing,
            // so no closed set is needed.
            int const at = open.top().second;
            open.pop();
            if (at == goal)
            {
                break;
            }
            for (NodeConnection const& next : shapes[at]->mConnections)
            {
                ZKNavShape const& to = *shapes[next.index];
                if (!to.isUsable())
                {
                    continue;
                }
                float const g = cost[at] + (to.mCentre - shapes[at]->mCentre).length();
                // The strict comparison drops equal-cost paths, which stops the search from going
                // round loops of neighbours for ever.
                if (g < cost[next.index])
                {
                    cost[next.index] = g;
                    parent[next.index] = at;
                    // The remaining distance weighs 20 times the distance travelled, so the search
                    // heads for the goal and gives up the guarantee of a shortest route. With 30
                    // travelled and 10 left f is 230, which beats 20 travelled and 11 left at 240.
                    open.push({g + 20.0f * (shapes[goal]->mCentre - to.mCentre).length(), next.index});
                }
            }
        }
        benchmark::DoNotOptimize(parent.data());
    }
}
BENCHMARK(BM_PlainPriorityQueueSearch)->Unit(benchmark::kMicrosecond);

void BM_HundredRoutesFollowedForAFrame(benchmark::State& state)
{
    std::unique_ptr<Graph> const graph = makeGraph();
    graph->rep.regenerateNavRep(graph->terrain);
    graph->rep.startup();
    constexpr int kRoutes = 100;
    std::vector<std::unique_ptr<ZKNavRouteSnapShot>> routes;
    ZKPathingBias bias;
    bias.reserveShapes = false;
    for (int i = 0; i < kRoutes; ++i)
    {
        routes.push_back(std::make_unique<ZKNavRouteSnapShot>(nullptr, 1.0f, false, false));
        eNavSystemPathCodes code = kNavPathPartial;
        // Starts run over columns 0 to 9 of the first row and ends over columns 39 to 30 of the
        // last, giving ten different pairs used ten times each. Route 13 goes from column 3 to
        // column 36.
        graph->rep.getShortestRoute(shapeAt(graph->rep, i % 10, 0), shapeAt(graph->rep, kColumns - 1 - i % 10, kRows - 1),
                                    *routes.back(), code, bias);
        graph->pool.resetPosition();
        routes.back()->setRouteState(kNavRouteFollow);
        // Taking back() requires the search to have put at least one shape in the route; the same
        // holds for front() below.
        routes.back()->setExitPos(routes.back()->getRouteShapes().back()->mCentre);
    }
    // Each animal stands just outside its front circle, heading for it: every frame runs the whole
    // follow step without passing the circle.
    std::vector<ZKUVector3> positions;
    for (auto const& route : routes)
    {
        // The offset is about 2.83 long, well beyond the radius of 1, and the direction passed to
        // update, (0.7071, 0, 0.7071), is the unit vector back to the centre.
        positions.push_back(route->getRouteShapes().front()->mCentre + ZKUVector3(-2.0f, 0.0f, -2.0f));
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kRoutes; ++i)
        {
            benchmark::DoNotOptimize(routes[i]->update(positions[i], 1.0f, ZKUVector3(0.7071f, 0.0f, 0.7071f),
                                                       kNavShapeLand));
        }
    }
    // One pass is a whole frame of 100 routes, so the reported time is per frame and the item rate
    // is per route.
    state.SetItemsProcessed(state.iterations() * kRoutes);
}
BENCHMARK(BM_HundredRoutesFollowedForAFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
