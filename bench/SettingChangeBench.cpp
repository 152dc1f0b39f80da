// One full change to the sample exhibit through the setting manager, over the program's services
// built on the baked sample disc, on the console stand-in's clock stepped 33 ms a frame: the CPU
// time of the heaviest state step ("heaviest_step_ms", its state "heaviest_state") beside an idle
// frame of the loaded exhibit ("idle_frame_ms"). Between iterations the start-up setting is loaded,
// untimed. The target is a heaviest step under 33 ms (release, on the host).
#include "ProgramBenchSetUp.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "game/app/SettingSampleDiscManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace
{
double settingChangeBenchThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void settingChangeBenchRequestExhibit(IZKUMessageHandler& bus)
{
    ZKURefCountedPtr<IZKPropertyMap> const request(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kSettingToken, ZKUnicodeStringToken(u"Config/Exhibit/SampleExhibitSetting.pmp"),
                         kAllocBucketGeneral);
    request->setProperty(kInstanceNameToken, ZKStringToken("SampleExhibit"), kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::LoadSetting, request));
}

void BM_SettingChangeToTheSampleExhibit(benchmark::State& state)
{
    OSStandInSetClockStep(33);
    {
        ProgramBenchStart start;
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        if (services.getRenderer() == nullptr)
        {
            state.SkipWithError("the program's services could not be built");
        }
        else
        {
            auto setting = std::make_unique<SettingSampleDiscManager>(services);
            IZKUMessageHandler& bus = services.getMessageHandler();
            double heaviest = 0.0;
            int heaviestState = 0;
            double idle = 0.0;
            for (auto _ : state)
            {
                settingChangeBenchRequestExhibit(bus);
                setting->run(1000, [&](int stepState, std::function<void()> const& update) {
                    double const start = settingChangeBenchThreadMs();
                    update();
                    double const spent = settingChangeBenchThreadMs() - start;
                    if (spent > heaviest)
                    {
                        heaviest = spent;
                        heaviestState = stepState;
                    }
                });
                double const start = settingChangeBenchThreadMs();
                setting->manager.update();
                idle = settingChangeBenchThreadMs() - start;
                state.PauseTiming();
                setting->manager.unloadSettingAndSaveToExit();
                setting->run(1000);
                state.ResumeTiming();
            }
            state.counters["heaviest_step_ms"] = heaviest;
            state.counters["heaviest_state"] = heaviestState;
            state.counters["idle_frame_ms"] = idle;
            setting.reset();
        }
    }
    OSStandInSetClockStep(0);
}
BENCHMARK(BM_SettingChangeToTheSampleExhibit)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}
