// Creating a typical entity from its cached description: the sample exhibit's toy ball (a model,
// a dynamic body and an entity updater), made through the loaded exhibit's entity manager over the
// program's services on the baked sample disc. Each made ball is destroyed again, untimed, so the
// exhibit keeps its size. The target is under 5 ms a creation (release, on the host).
#include "ProgramBenchSetUp.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "game/app/SettingSampleDiscManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXSetting.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
ZKURefCountedPtr<IZKPropertyMap> entityCreationBenchMap(ZKPropertyMapFactory const& maps, char const* description,
                                                        ZKUVector3 const& position)
{
    ZKURefCountedPtr<IZKPropertyMap> const map(maps.createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kDescriptionToken, ZKStringToken(description), kAllocBucketGeneral);
    map->setProperty(kPositionToken, position, kAllocBucketGeneral);
    return map;
}

void BM_CreateTheToyBallFromItsCachedDescription(benchmark::State& state)
{
    OSStandInSetClockStep(33);
    {
        ProgramBenchStart start;
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        auto setting = std::make_unique<SettingSampleDiscManager>(services);
        ZKPropertyMapFactory const maps;
        ZKURefCountedPtr<IZKPropertyMap> const request(maps.createPropertyMap(kAllocBucketGeneral));
        request->setProperty(kSettingToken, ZKUnicodeStringToken(u"Config/Exhibit/SampleExhibitSetting.pmp"),
                             kAllocBucketGeneral);
        request->setProperty(kInstanceNameToken, ZKStringToken("SampleExhibit"), kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::LoadSetting, request));
        setting->run(1000);
        IZKSetting* const loaded = setting->manager.getSetting();
        if (loaded == nullptr || loaded->getEntityManager() == nullptr)
        {
            state.SkipWithError("the sample exhibit did not load");
        }
        else
        {
            IZKEntityMgr& entities = *loaded->getEntityManager();
            unsigned int made = 0;
            for (auto _ : state)
            {
                ZKURefCountedPtr<IZKPropertyMap> const creation =
                    entityCreationBenchMap(maps, "Objects/Exhibit/ToyBall.dsc", ZKUVector3(5.0f, 3.0f, -5.0f));
                ZKEntityHandle ball = entities.createEntity(creation, static_cast<QXSetting*>(loaded)->getBackdropName(), 0);
                state.PauseTiming();
                if (IZKEntity const* const entity = ball.getConst())
                {
                    ++made;
                    entities.destroyEntity(entity);
                    entities.update();
                }
                state.ResumeTiming();
            }
            state.counters["made"] = made;
        }
        setting.reset();
    }
    OSStandInSetClockStep(0);
}
BENCHMARK(BM_CreateTheToyBallFromItsCachedDescription)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}
