// Preparing animals' own graphics as a setting load does, on the program's services over the baked
// sample disc: a new strong-hoofed animal (a coat of a fill and one mask blend and eyes of the same,
// both 256 x 256 and compressed for drawing, and one body morph) prepared by the program's instance
// preparer into the graphics cache, for 1, 4 and 16 animals of their own GUIDs in one run (the time
// grows with the count, about the same per animal), beside copying the same texels once. The
// target is under 10 ms an animal.
#include "ProgramBenchSetUp.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "game/animal/QXAnimalInstanceGenerator.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXStartupArgs.h"
#include "game/setting/IQXSettingEntityPreparer.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// The program's services for one benchmark.
struct InstancePrepareBenchProgram
{
    // The system layer stands before the services are built.
    static bool install(SALWii& sal)
    {
        SAL::setInstance(&sal);
        return true;
    }

    SALWii sal;
    bool installed = install(sal);
    SALReportWriter reportWriter{sal};
    QXStartupArgs startupArgs = []
    {
        QXStartupArgs args;
        args.parseStartupArgs(ZKString::kEmpty);
        return args;
    }();
    QXFactoryFactoryWii factoryFactory;
    QXServiceFactory serviceFactory;
    QXServiceLayer services{startupArgs, reportWriter, factoryFactory, serviceFactory};
};

// Built once for every run and left standing when the bench ends.
QXServiceLayer& instancePrepareBenchServices()
{
    static auto* const program = new InstancePrepareBenchProgram();
    return program->services;
}

void BM_PrepareAnimals(benchmark::State& state)
{
    QXServiceLayer& services = instancePrepareBenchServices();
    std::vector<ZKURefCountedPtr<IZKPropertyMap>> animals;
    for (long i = 0; i < state.range(0); ++i)
    {
        animals.push_back(services.getAnimalInstanceGenerator().createInstanceDataForNewAnimal(
            ZKStringToken("StrongHoofed")));
        if (!animals.back() || services.getRenderer() == nullptr)
        {
            state.SkipWithError("no animal of the sample family could be made");
            return;
        }
        animals.back()->setProperty(kGUIDToken, static_cast<unsigned int>(100 + i), kAllocBucketGeneral);
    }
    for (auto _ : state)
    {
        services.getGraphicsCache().clear();
        for (ZKURefCountedPtr<IZKPropertyMap> const& animal : animals)
        {
            services.getEntityPreparer().prepare(*animal);
        }
        benchmark::DoNotOptimize(services.getGraphicsCache().getTextureTotal());
    }
    if (services.getGraphicsCache().getTextureTotal() != 2ul * animals.size() ||
        services.getGraphicsCache().getModelCount() != animals.size())
    {
        state.SkipWithError("not every animal got its two textures and its model");
    }
    services.getGraphicsCache().clear();
    state.counters["seconds_per_animal"] =
        benchmark::Counter(static_cast<double>(animals.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrepareAnimals)->Unit(benchmark::kMillisecond)->ArgName("animals")->Arg(1)->Arg(4)->Arg(16);

// The two textures' texels of one animal copied once, the least any preparation costs.
void BM_CopyTexelsOfOneAnimal(benchmark::State& state)
{
    std::vector<unsigned char> const source(2ul * 256 * 256 * 4, 0x80);
    std::vector<unsigned char> target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyTexelsOfOneAnimal)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}
