// Build-slot matching: one slot's candidates sorted out of 500 cached item descriptions, and the
// "Foliage" slot filter as the slot registry runs it for every entity added to the world (one slot
// in ten). The candidates are gathered from the cache once: the "visits" counter stays at 1.
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/platform/SALWii.h"
#include "entity/ZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildEvaluator.h"
#include "game/entity/QXBuildSlotWithTagEvaluator.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/SlotTestCache.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Times slot matching from both sides: one building point against many item descriptions, and one
// tag filter against many entities. Items fills a cache with descriptions and puts a matcher over
// it; the first benchmark queries the matcher directly, the second reaches it through an evaluator
// and a filter. buildingPoint() supplies the same slot rules to both. main() installs the platform
// layer around the whole run and prints the matching time in milliseconds.
constexpr int kDescriptions = 500;
constexpr int kEntities = 1000;
constexpr int kSlotEvery = 10;
char const* const kTags[] = {"Foliage", "Toy", "Rock", "Fence", "Large"};

// Wraps each name as a string token in a new vector, keeping the given order; the returned pointer
// holds the reference.
ZKURefCountedPtr<IZKPropertyVector> tagList(std::vector<char const*> const& tags)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector());
    for (char const* tag : tags)
    {
        list->addProperty(kPropertyType_stringtoken,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, ZKStringToken(tag)));
    }
    return list;
}

// 500 item descriptions of one or two tags, varied priorities and names.
struct Items
{
    Items()
    {
        // Called ahead of the first property map made in this constructor.
        propertyRuntime();
        for (int i = 0; i < kDescriptions; ++i)
        {
            std::u16string path = u"objects/item";
            for (char c : std::to_string(i))
            {
                // Decimal digits are plain ASCII, so widening each character gives the right
                // UTF-16 unit.
                path += static_cast<char16_t>(c);
            }
            ZKURefCountedPtr<IZKPropertyMap> const map(
                ZKPropertyMapFactory().createPropertyMap(ZKUResourceName(path.c_str()), kAllocBucketGeneral));
            // The first tag cycles through the first four names and the second moves on every four
            // items through all five, so "Large" appears only as a second tag. Item 16 gets
            // "Foliage" and "Large", while item 0 gets "Foliage" twice. Of the 500, 175 carry
            // "Foliage" without "Large".
            map->setProperty(kBuildingTagsToken, tagList({kTags[i % 4], kTags[(i / 4) % 5]}), kAllocBucketGeneral);
            map->setProperty(kBuildPriorityToken, i % 7, kAllocBucketGeneral);
            map->setProperty(kDescriptionNameToken, ZKUnicodeString(path.c_str()), kAllocBucketGeneral);
            // The number makes each path unique, so no description overwrites another.
            cache.maps[path] = map;
        }
    }

    SlotTestCache cache;
    // Built on the cache, so it must stay declared after it.
    QXEntitySlotMatcher matcher{cache};
};

// Allows "Foliage" and prohibits "Large", so an item such as number 16 meets both rules at once.
// Each call builds a new map.
ZKURefCountedPtr<IZKPropertyMap> buildingPoint()
{
    ZKURefCountedPtr<IZKPropertyMap> const point(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    point->setProperty(kAllowedTagsToken, tagList({"Foliage"}), kAllocBucketGeneral);
    point->setProperty(kProhibitedTagsToken, tagList({"Large"}), kAllocBucketGeneral);
    return point;
}

void BM_MatchSlotAmong500(benchmark::State& state)
{
    Items items;
    ZKURefCountedPtr<IZKPropertyMap> const point = buildingPoint();
    QXEntitySlotMatcher::Descriptions found;
    for (auto _ : state)
    {
        // The results are emptied before each query, so the candidate count reported after the
        // loop is that of one query and not a running sum.
        found.clear();
        items.matcher.getEntityDescriptionsMatching(point.get(), found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["candidates"] = static_cast<double>(found.size());
    state.counters["visits"] = items.cache.visits;
}

// Every entity added to the world passes the registry's filter; one in ten is a slot.
void BM_FoliageFilterPerAddedEntity(benchmark::State& state)
{
    // The benchmark library may call this function several times while it settles on an iteration
    // count; the static makes the registration happen once per process.
    static bool const registered = []
    {
        ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        return true;
    }();
    benchmark::DoNotOptimize(registered);
    Items items;
    QXBuildEvaluator const evaluator(items.matcher);
    QXBuildSlotWithTagEvaluator filter(evaluator, ZKStringToken("Foliage"));
    std::vector<ZKURefCountedPtr<IZKEntity>> entities;
    for (int i = 0; i < kEntities; ++i)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        // Entities 0, 10, 20 and so on get a building point, 100 of the 1,000. The others have an
        // empty map and show the cost of turning down an ordinary entity.
        if (i % kSlotEvery == 0)
        {
            map->setProperty(kBuildingPointToken, buildingPoint(), kAllocBucketGeneral);
        }
        entities.emplace_back(new (kAllocBucketGeneral) ZKEntity(map));
    }
    int accepted = 0;
    for (auto _ : state)
    {
        // Reset for each pass, so the counter describes a single sweep; 100 is the number of slots
        // among the entities.
        accepted = 0;
        for (ZKURefCountedPtr<IZKEntity> const& entity : entities)
        {
            accepted += filter.operateOnEnt(*entity) ? 1 : 0;
        }
    }
    state.counters["accepted"] = accepted;
    state.counters["visits"] = items.cache.visits;
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kEntities));
}

BENCHMARK(BM_MatchSlotAmong500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FoliageFilterPerAddedEntity)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    SALWii sal;
    // The platform layer must be in place before a benchmark runs, and the pointer is cleared
    // below before the local object goes out of scope.
    SAL::setInstance(&sal);
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // A command-line filter can leave this benchmark out, and at() would throw on the
            // absent name.
            if (times.count("BM_MatchSlotAmong500") != 0)
            {
                std::printf("one slot's candidates among 500 descriptions: %.3f ms (target under 0.2 ms)\n",
                            times.at("BM_MatchSlotAmong500") / 1000.0);
            }
        });
    int const result = runBenchmarks(argc, argv, reporter, false);
    SAL::setInstance(nullptr);
    return result;
}
