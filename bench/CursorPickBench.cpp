// Four players pointing at the sample exhibit's animal: each player's cursor ray picker, interaction
// trigger and entity interaction handler updated once a frame, on the program's services over the
// baked sample disc; beside the bare cursor ray casts they make. Each frame ends as the setting's
// update does, emptying the frame's pick records. The memory manager's unit-heap blocks taken per
// warm frame and the expanded heaps' growth over the run are reported (both should be 0).
#include "ProgramBenchSetUp.h"
#include "core/math/ZKULineSegment.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/IIALInputState.h"
#include "core/string/ZKString.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/camera/QXCameraMgr.h"
#include "game/setting/QXSetting.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXInputInitializer.h"
#include "game/tools/QXRayPickOutputFinder.h"
#include "game/tools/ZKCursorPickingRay.h"
#include "input/ZKAEntityInteractionInputHandler.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionTrigger.h"
#include "physics/IZKRayPickedBodyInfoCache.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kCursorPickPlayers = 4;
// A render-target pixel on the animal once the opening flight has landed.
constexpr int kAnimalX = 266;
constexpr int kAnimalY = 198;

// One player's cursor as the input root builds it: the picking ray, the picker over the cursor's
// collision layer, the trigger on the nearest pick and the button interactions.
struct CursorPickPlayer
{
    CursorPickPlayer(QXServiceLayer& services, int player, ZKURefCountedPtr<IZKPropertyMap> const& layer)
        : state(services.getInputInitializer().getInputState(player)), ray(state, &services.getCameraMgr()),
          picker(ray, services.getSettingManager(), 7000u + static_cast<unsigned int>(player), layer),
          picks(picker), trigger(picks, mode, services.getMessageHandler(), player, operators, nullptr),
          interactions(state, services.getGameTime(), ZKURefCountedPtr<IZKPropertyMap>(), trigger)
    {
        state.setPointerValid(true);
        state.setPointerPosition(kAnimalX, kAnimalY);
    }

    IIALInputState& state;
    ZKInteractionModeType mode{ZKInteractionModeType::GeneralMode.getToken()};
    IZKRayPickOutputFinder::Operators operators;
    ZKCursorPickingRay ray;
    QXCursorRayPicker picker;
    QXRayPickOutputFinder picks;
    ZKInteractionTrigger trigger;
    ZKAEntityInteractionInputHandler interactions;
};

void pointAtTheAnimal(benchmark::State& state, bool bareCasts)
{
    {
        ProgramBenchStart start;
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        if (!loadSampleExhibitSetting(services))
        {
            state.SkipWithError("the sample exhibit could not be shown");
        }
        else
        {
            ZKURefCountedPtr<IZKPropertyMap> const layer(
                ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            layer->setProperty(kCollisionLayerToken, kCollisionLayerCollidesWithVisibleAndPicking,
                               kAllocBucketGeneral);
            std::vector<std::unique_ptr<CursorPickPlayer>> players;
            for (int player = 0; player < kCursorPickPlayers; ++player)
            {
                players.push_back(std::make_unique<CursorPickPlayer>(services, player, layer));
            }
            IZKSetting const& setting = *services.getSettingManager().getSetting();
            IZKWorldRayCast const& casts = *setting.getCursorPickingRayCast();
            // The setting empties the frame's pick records at the end of its update.
            auto const* const exhibit = dynamic_cast<QXSetting const*>(&setting);
            IZKRayPickedBodyInfoCache* const records =
                exhibit != nullptr ? exhibit->getPickedBodyCache() : nullptr;
            IZKWorldRayCast::Hits hits;
            hits.reserve(8);
            auto const frame = [&]
            {
                for (auto const& player : players)
                {
                    if (bareCasts)
                    {
                        ZKULineSegment ray;
                        player->ray.getRay(ray);
                        hits.clear();
                        casts.castRay(kCollisionLayerCollidesWithVisibleAndPicking, ray.getOrigin(),
                                      ray.getOrigin() + ray.getDirection() * QXCursorRayPicker::kPickLength,
                                      &hits);
                        benchmark::DoNotOptimize(hits.data());
                        continue;
                    }
                    player->picker.update();
                    player->interactions.update();
                }
                if (records != nullptr)
                {
                    records->emptyCache();
                }
            };
            frame();
            if (!bareCasts && players.front()->trigger.getInteractionEnt() == nullptr)
            {
                state.SkipWithError("the cursor does not reach the animal");
            }
            runFramesCountingHeaps(state, frame);
        }
    }
}

void BM_FourPlayersPickTriggerAndInteract(benchmark::State& state)
{
    pointAtTheAnimal(state, false);
}
BENCHMARK(BM_FourPlayersPickTriggerAndInteract)->Unit(benchmark::kMicrosecond);

void BM_FourBareCursorRayCasts(benchmark::State& state)
{
    pointAtTheAnimal(state, true);
}
BENCHMARK(BM_FourBareCursorRayCasts)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}
