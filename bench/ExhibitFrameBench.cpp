// One frame of the sample exhibit drawn by the game's frame renderer, headless at 640 x 456: the
// program's services built over the baked sample disc as main builds them, the sample view's
// entities, camera and light rig, beside an empty frame (a backdrop with nothing in view: the
// clear and the copy to the screen only). The exhibit is drawn as the game draws it, with the
// program's shadow manager: the shadow pass and the shadow-receiving materials are measured. The
// target is under 8 ms a frame on the CI machine.
#include "ProgramBenchSetUp.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXInterimSampleView.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXStartupArgs.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/app/render/QXShadowSystem.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRShadowMapMgr.h"

#include "console/OS.h"

#include <benchmark/benchmark.h>

namespace
{
void drawFrames(benchmark::State& state, bool exhibit)
{
    SALWii sal;
    SAL::setInstance(&sal);
    {
        SALReportWriter reportWriter(sal);
        QXStartupArgs startupArgs;
        startupArgs.parseStartupArgs(ZKString::kEmpty);
        QXFactoryFactoryWii factoryFactory;
        QXServiceFactory serviceFactory;
        QXServiceLayer services(startupArgs, reportWriter, factoryFactory, serviceFactory);
        QXInterimSampleView& view = services.getSampleView();
        IQXAppRenderer* const frames = services.getAppRenderer();
        if (frames == nullptr || view.getEntities().empty())
        {
            state.SkipWithError("the sample exhibit could not be shown");
        }
        else
        {
            ZKIdentifier const backdrop = exhibit ? view.getBackdropName() : ZKIdentifier::sInvalidIdentifier;
            ZKRShadowMapMgr* const shadows = services.getShadowSystem()->getShadowManager();
            for (auto _ : state)
            {
                frames->drawApp(true, view.getLightRig(), nullptr, shadows, nullptr, backdrop, nullptr, false,
                                false);
            }
        }
    }
    SAL::setInstance(nullptr);
}

void BM_ExhibitFrame(benchmark::State& state)
{
    drawFrames(state, true);
}
BENCHMARK(BM_ExhibitFrame)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state)
{
    drawFrames(state, false);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    setUpProgramBench();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
