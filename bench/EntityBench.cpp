// The per-frame ways of reaching entities, over a world of 1,000: handles of live entities
// resolved, handles resolved again by GUID through the manager (after their entities were
// re-created), and a walk of the animals through a type cache beside the same search through the
// whole world with the filter.
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/platform/SALWii.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/ZKEntityTypeCache.h"
#include "entity/ZKIsAnimalOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
constexpr unsigned int kEntities = 1000;
// Every fifth entity is an animal.
constexpr unsigned int kAnimalEvery = 5;

// A world of kEntities entities, GUIDs 1 to kEntities, with an animal cache built before they came.
struct World
{
    World()
    {
        propertyRuntime();
        SAL::setInstance(&sal);
        spawnAll();
    }
    ~World()
    {
        manager.deleteAllEntities(true);
        SAL::setInstance(nullptr);
    }

    // Once for the program, before the cache subscribes to the types its entities are announced
    // with: types registered again after a shutdown get new ids, which an older cache never hears.
    static bool registerMessageTypesOnce()
    {
        static bool const registered = []
        {
            ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
            ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
            return true;
        }();
        return registered;
    }

    void spawnAll()
    {
        for (unsigned int guid = 1; guid <= kEntities; ++guid)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map(
                ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
            map->setProperty(kAnimalFlagToken, guid % kAnimalEvery == 0, kAllocBucketGeneral);
            ZKURefCountedPtr<IZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
            manager.adopt(entity);
            manager.addEntityToWorld(*entity);
        }
    }

    bool typesRegistered = registerMessageTypesOnce();
    SALWii sal;
    ZKUMessageManager bus;
    TestEntityMgr manager{bus};
    ZKEntityTypeCache animals{bus, new ZKIsAnimalOperator, kEntities / kAnimalEvery};
};

void BM_ResolveLiveHandles(benchmark::State& state)
{
    World world;
    std::vector<ZKEntityHandle> handles;
    for (unsigned int guid = 1; guid <= kEntities; ++guid)
    {
        handles.emplace_back(world.manager.getEntityByGUID(guid), &world.manager);
    }
    for (auto _ : state)
    {
        for (ZKEntityHandle const& handle : handles)
        {
            benchmark::DoNotOptimize(handle.getConst());
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kEntities));
}

// Each iteration resolves fresh copies, so that every resolution asks the manager.
void BM_ResolveHandlesByGUID(benchmark::State& state)
{
    World world;
    for (auto _ : state)
    {
        for (unsigned int guid = 1; guid <= kEntities; ++guid)
        {
            ZKEntityHandle const handle(guid, &world.manager);
            benchmark::DoNotOptimize(handle.getConst());
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kEntities));
}

void BM_TypeCacheWalk(benchmark::State& state)
{
    World world;
    if (world.animals.size() != kEntities / kAnimalEvery)
    {
        state.SkipWithError("the cache did not fill");
    }
    for (auto _ : state)
    {
        for (unsigned long i = 0; i < world.animals.size(); ++i)
        {
            benchmark::DoNotOptimize(world.animals[i].getConst());
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * world.animals.size()));
}

void BM_WorldSearch(benchmark::State& state)
{
    World world;
    ZKIsAnimalOperator filter;
    IZKEntityGroup::EntityList found;
    for (auto _ : state)
    {
        found.clear();
        world.manager.findMatchingEntities(filter, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kEntities / kAnimalEvery));
}

BENCHMARK(BM_ResolveLiveHandles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResolveHandlesByGUID)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeCacheWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldSearch)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // Times are microseconds per pass over the world; a filter may leave a side out.
            auto perSecond = [&](char const* name, char const* what, double items)
            {
                if (times.count(name) != 0 && times.at(name) > 0)
                {
                    std::printf("%s: %.1f million per second\n", what, items / times.at(name));
                }
            };
            perSecond("BM_ResolveLiveHandles", "live handle resolutions (1,000 entities)", kEntities);
            perSecond("BM_ResolveHandlesByGUID", "handle resolutions by GUID (1,000 entities)", kEntities);
            perSecond("BM_TypeCacheWalk", "animals reached through the type cache", kEntities / kAnimalEvery);
            if (times.count("BM_TypeCacheWalk") != 0 && times.count("BM_WorldSearch") != 0 &&
                times.at("BM_TypeCacheWalk") > 0)
            {
                std::printf("world search / type-cache walk (200 animals in 1,000 entities): %.1fx\n",
                            times.at("BM_WorldSearch") / times.at("BM_TypeCacheWalk"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
