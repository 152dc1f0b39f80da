// 10,000 checks of float perception tests (distance LessThan a constant, built by their factory)
// on an animal's record beside a plain loop reading the same record field. The batch must stay
// under 1 ms; a check allocates nothing.
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "entity/ZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKPerceptionInfoFloatFieldComparison.h"
#include "logic/rules/ZKPerceptionInfoTestedComparisonFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
constexpr int kChecks = 10000;
// Both benchmarks use this limit: one as a property of the description, the other directly in its
// loop.
constexpr float kThreshold = 3.0f;

// Time stands still at zero, so nothing that depends on the clock can change between checks.
class FixedClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return 0; }
};

ZKURefCountedPtr<IZKPropertyMap> newMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// An animal perceiving food whose distance changes at every check.
struct Animal
{
    // The members are already built when this body runs, so it only has to connect them: the
    // container becomes a property of the entity, and the food record is entered in the container.
    Animal()
    {
        propertyRuntime();
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, 1u, kAllocBucketGeneral);
        entity = ZKURefCountedPtr<ZKEntity>(new (kAllocBucketGeneral) ZKEntity(map));
        entity->setProperty(kPerceptionInfoContainerToken, records, kAllocBucketGeneral);
        // The container is given the address of the member, which lets the timed loops change the
        // distance by writing to animal.food directly.
        records->setPerceptionInfo(ePerceptionInfo_Food, &food);
    }

    FixedClock clock;
    // Takes the clock by reference and is passed on to the food record, so the declaration order
    // clock, time, food has to be kept.
    ZKUTimekeeper time{clock, 0};
    ZKURefCountedPtr<ZKPerceptionInfoContainer> records{new ZKPerceptionInfoContainer};
    ZKPerceptionInfo food{ZKEntityHandle(), nullptr, time};
    ZKURefCountedPtr<ZKEntity> entity;
};

// Describes the test as properties (whose record, which kind, which operator, which value) and
// lets the factory turn them into a comparison. This happens before the timed loop, so the loop
// pays for compare() alone.
void BM_PerceptionDistanceTests(benchmark::State& state)
{
    Animal animal;
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(animal.entity.get(), nullptr));
    description->setProperty(kPerceptionInfoTypeToken, ePerceptionInfo_Food, kAllocBucketGeneral);
    description->setProperty(kArithmeticTestTypeToken, kTestLessThan, kAllocBucketGeneral);
    description->setProperty(kTestValueFloatToken, kThreshold, kAllocBucketGeneral);
    // The factory is a temporary that is gone after this statement, while the comparison it made
    // lives on in the unique_ptr until the benchmark ends.
    std::unique_ptr<IZKComparison> const near(
        ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoDistanceComparison>(animal.time)
            .create(description));
    for (auto _ : state)
    {
        int passes = 0;
        for (int i = 0; i < kChecks; ++i)
        {
            // The low three bits of i run through 0 to 7, so the input changes at each check and
            // the answer cannot be worked out once and reused.
            animal.food.distanceSq = static_cast<float>(i & 7);
            passes += near->compare() ? 1 : 0;
        }
        // Marks the count as used; without a use, the optimiser could discard the work that
        // produced it.
        benchmark::DoNotOptimize(passes);
    }
}

// The reference does the record lookup and the compare by hand, on the same kind of animal and
// with the same changing input, so the ratio shows the cost of going through the comparison
// object.
void BM_PlainLoop(benchmark::State& state)
{
    Animal animal;
    for (auto _ : state)
    {
        int passes = 0;
        for (int i = 0; i < kChecks; ++i)
        {
            animal.food.distanceSq = static_cast<float>(i & 7);
            ZKPerceptionInfo const* const record = animal.records->getPerceptionInfo(ePerceptionInfo_Food);
            // Makes the compiler treat the looked-up pointer as needed, so the lookup is not
            // optimised away.
            benchmark::DoNotOptimize(record);
            // A missing record counts as a failed test. The values 0, 1 and 2 out of each eight
            // lie below 3, so 10,000 checks give 1,250 * 3 = 3,750 passes.
            passes += record != nullptr && record->distanceSq < kThreshold ? 1 : 0;
        }
        benchmark::DoNotOptimize(passes);
    }
}

BENCHMARK(BM_PerceptionDistanceTests)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // Needs both results for the ratio, and a reference time above zero because it is the
            // divisor.
            if (times.count("BM_PerceptionDistanceTests") != 0 && times.count("BM_PlainLoop") != 0 &&
                times.at("BM_PlainLoop") > 0)
            {
                // The benchmarks are registered in microseconds and the budget is in milliseconds,
                // hence the division: 450 us prints as 0.450 ms.
                std::printf("10,000 perception distance tests: %.3f ms (budget 1 ms); %.2fx a plain loop\n",
                            times.at("BM_PerceptionDistanceTests") / 1000.0,
                            times.at("BM_PerceptionDistanceTests") / times.at("BM_PlainLoop"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
