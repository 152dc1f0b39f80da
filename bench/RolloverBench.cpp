// Four players sweeping the hand across the sample exhibit's lawn in the hand's mode: one frame of
// the program's input root (every live handler, among them each player's rollover particles, light
// wobbler, pick setter and cursor picks), on the program's services over the baked sample disc;
// beside the four cursor picks alone. Each frame ends as the setting's update does, emptying the
// frame's pick records. The memory manager's unit-heap blocks taken per warm frame and the expanded
// heaps' growth over the run are reported (both should be 0).
#include "ProgramBenchSetUp.h"
#include "core/platform/IIALInputState.h"
#include "game/app/InputModeMessage.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/camera/QXCameraMgr.h"
#include "game/setting/QXSetting.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXInputInitializer.h"
#include "game/tools/ZKCursorPickingRay.h"
#include "input/eZKInputMode.h"
#include "physics/IZKRayPickedBodyInfoCache.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int kRolloverPlayers = 4;
// The lawn in the picture's foreground, crossed at 30 pixels a frame (a fast sweep).
constexpr int kLawnY = 400;
constexpr int kLawnLeft = 20;
constexpr int kLawnRight = 620;
constexpr int kSweepStep = 30;

void sweepTheLawn(benchmark::State& state, bool picksAlone)
{
    ProgramBenchStart start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    if (!loadSampleExhibitSetting(services))
    {
        state.SkipWithError("the sample exhibit could not be shown");
        return;
    }
    QXInputInitializer& input = services.getInputInitializer();
    if (input.getNumPlayers() < kRolloverPlayers)
    {
        state.SkipWithError("fewer than four players");
        return;
    }
    sendInputMode(services.getMessageHandler(), ZKIM_GENERAL, {0, 1, 2, 3});
    auto const* const exhibit = dynamic_cast<QXSetting const*>(services.getSettingManager().getSetting());
    IZKRayPickedBodyInfoCache* const records = exhibit != nullptr ? exhibit->getPickedBodyCache() : nullptr;
    // The picks alone: each player's cursor ray and picker as the input root builds them.
    ZKURefCountedPtr<IZKPropertyMap> const layer(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    layer->setProperty(kCollisionLayerToken, kCollisionLayerCollidesWithVisibleAndPicking, kAllocBucketGeneral);
    std::vector<std::unique_ptr<ZKCursorPickingRay>> rays;
    std::vector<std::unique_ptr<QXCursorRayPicker>> pickers;
    for (int player = 0; player < kRolloverPlayers; ++player)
    {
        rays.push_back(std::make_unique<ZKCursorPickingRay>(input.getInputState(player), &services.getCameraMgr()));
        pickers.push_back(std::make_unique<QXCursorRayPicker>(*rays.back(), services.getSettingManager(),
                                                              8000u + static_cast<unsigned int>(player), layer));
    }
    int x = kLawnLeft;
    auto const frame = [&]
    {
        x = x + kSweepStep > kLawnRight ? kLawnLeft : x + kSweepStep;
        for (int player = 0; player < kRolloverPlayers; ++player)
        {
            IIALInputState& pointer = input.getInputState(player);
            pointer.setPointerValid(true);
            pointer.setPointerPosition(x, kLawnY - 20 * player);
            if (picksAlone)
            {
                pickers[player]->update();
            }
        }
        if (!picksAlone)
        {
            input.update();
        }
        if (records != nullptr)
        {
            records->emptyCache();
        }
    };
    // A lap of the lawn warms every pool the sweep uses.
    for (int warm = 0; warm < 2 * (kLawnRight - kLawnLeft) / kSweepStep; ++warm)
    {
        frame();
    }
    if ((picksAlone ? *pickers.front() : input.getCursorRayPicker(0)).getOutputs().empty())
    {
        state.SkipWithError("the cursor does not reach the lawn");
        return;
    }
    runFramesCountingHeaps(state, frame);
}

void BM_FourPlayersSweepTheLawnThroughTheInputRoot(benchmark::State& state)
{
    sweepTheLawn(state, false);
}
BENCHMARK(BM_FourPlayersSweepTheLawnThroughTheInputRoot)->Unit(benchmark::kMicrosecond);

void BM_FourPlayersCursorPicksAlone(benchmark::State& state)
{
    sweepTheLawn(state, true);
}
BENCHMARK(BM_FourPlayersCursorPicksAlone)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}
