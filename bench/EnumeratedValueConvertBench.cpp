// Conversion of one 10,000-property primitive map, as a binary file loads it, into live values
// through the game's primitive-to-live table: half the properties are enumerated values stored by
// name (over enumerations of 2 to 109 entries), beside the same map whose names are declared plain
// strings and only copied. Goal: the enumerated map converts in under 10 ms.
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "game/app/registry/ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyMapFromPrimitiveFactory.h"
#include "property/keys/ZKBooleanEnum.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/keys/eZKSoundSurfaceType.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKNullByteSwizzler.h"
#include "support/NullResourceManager.h"
#include "support/OfflinePropertyServices.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One primitive map is converted by two converters that differ only in their table of key types,
// so the difference between the two times is the cost of turning names into enumerated values. A
// single static fixture holds the map, both tables, the converters and the services they need, and
// is built before timing starts. Each conversion is checked for size and reported errors, and the
// reporter prints both times with their ratio.
constexpr unsigned kProperties = 10000;

constexpr ZKPropertyType kEnumeratedTypes[] = {
    kPropertyType_eDataSource, kPropertyType_eBooleanEnum, kPropertyType_ePerceptionInfoType,
    kPropertyType_eCollisionLayer, kPropertyType_SoundSurfaceTypeEnum};

// Counts reports; a conversion that reports anything is a failed run.
class CountingErrorHandler : public IZKErrorHandler
{
public:
    void report(char const* text) override
    {
        // Only the first report is printed, so a fault repeated over thousands of properties does
        // not flood the output; the count still rises each time.
        if (count++ == 0)
        {
            std::fprintf(stderr, "enumerated_convert_bench: %s\n", text);
        }
    }

    unsigned count = 0;
};

// The game's primitive-to-live table over one declaration of the benchmark's keys.
class Converter
{
public:
    using FromTypes = ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper;

    Converter(ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar& registrar,
              ZKPropertyKeyToTypeMap const& keyTypes, CountingErrorHandler& errors)
        : mKeys(keyTypes, mpTypes), mMaps(mKeys, mResources, errors)
    {
        // Registration waits for the constructor body because it needs the finished key mapper,
        // and it must be done before the first convert, which finds its factories through these
        // types.
        registrar.registerCreators(*mpTypes, mKeys, mResources);
    }

    ZKURefCountedPtr<IZKPropertyMap> convert(IZKPropertyMap const& primitive) const
    {
        return ZKURefCountedPtr<IZKPropertyMap>(mMaps.create(primitive, kName, kAllocBucketGeneral));
    }

private:
    inline static ZKUResourceName const kName{u"bench"};

    NullResourceManager mResources;
    // The key mapper owns the type mapper, which owns the factories.
    FromTypes* const mpTypes = new FromTypes;
    // Member order matters: the type mapper above must exist before the key mapper takes it, and
    // the map factory below is built on the key mapper.
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper mKeys;
    ZKPropertyMapFromPrimitiveFactory mMaps;
};

struct Maps
{
    Maps()
    {
        SAL::setInstance(&sal);
        primitive = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        for (unsigned i = 0; i < kProperties; ++i)
        {
            ZKPropertyKey const key(ZKStringToken(("Key" + std::to_string(i)).c_str()));
            // Even keys hold plain integers in both tables, so half of the work is the same in
            // both runs.
            if (i % 2 == 0)
            {
                primitive->setProperty(key, static_cast<int>(i * 7), kAllocBucketGeneral);
                enumeratedKeys.emplace(key, kPropertyType_int);
                plainKeys.emplace(key, kPropertyType_int);
                continue;
            }
            // i / 2 numbers the odd keys 0, 1, 2 and so on, so the five types take turns and get
            // 1,000 keys each. Key13 gives 6 % 5 = 1, the boolean enumeration, and stores the name
            // of entry 13 modulo that enumeration's size.
            ZKPropertyType const type = kEnumeratedTypes[(i / 2) % std::size(kEnumeratedTypes)];
            ZKUPropertyEnumDesc const& desc = descriptionOf(type);
            primitive->setProperty(key, ZKString(desc.getEnumValue(i % desc.getNumEnumValues()).name),
                                   kAllocBucketGeneral);
            // The same stored string is declared as an enumeration in one table and as a string in
            // the other; this is the sole difference between the two runs.
            enumeratedKeys.emplace(key, type);
            plainKeys.emplace(key, kPropertyType_string);
        }
    }
    ~Maps() { SAL::setInstance(nullptr); }

    static ZKUPropertyEnumDesc const& descriptionOf(ZKPropertyType type);

    // First member, so the property runtime is set up before the members below are built.
    PropertyRuntime& runtime = propertyRuntime();
    SALWii sal;
    CountingErrorHandler errors;
    ZKPropertyKeyToTypeMap enumeratedKeys;
    ZKPropertyKeyToTypeMap plainKeys;
    ZKURefCountedPtr<IZKPropertyMap> primitive;
    ZKUMessageManager bus;
    ZKUMessageFactory messages;
    NullPredicateFactory predicates;
    ZKURandom random;
    ZKUGUIDGenerator guids{0};
    ZKTimeProvider clock;
    ZKUTimekeeper realTime{clock, 0};
    ZKPointerHandle<IZKSettingManager> settings;
    ZKPointerHandle<IZKRTextureFactory> device;
    ZKNullByteSwizzler swizzler;
    // Takes references to the members above, so it has to stay declared after them.
    ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar registrar{
        bus, messages, predicates, random, guids, settings, realTime, device, swizzler, errors};
    // Both converters are built while the key tables are still empty; the constructor body fills
    // the tables afterwards, before the first conversion.
    Converter enumerated{registrar, enumeratedKeys, errors};
    Converter plain{registrar, plainKeys, errors};
};

ZKUPropertyEnumDesc const& Maps::descriptionOf(ZKPropertyType type)
{
    switch (type)
    {
    case kPropertyType_eDataSource:
        return ZKUPropertyTraits<ZKDataSourceType>::getEnumDesc();
    case kPropertyType_eBooleanEnum:
        return ZKUPropertyTraits<ZKBooleanEnum::eBooleanEnum>::getEnumDesc();
    case kPropertyType_ePerceptionInfoType:
        return ZKUPropertyTraits<ePerceptionInfoTypes>::getEnumDesc();
    case kPropertyType_eCollisionLayer:
        return ZKUPropertyTraits<eZKCollisionLayer>::getEnumDesc();
    // Stands for the sound surface type. A type added to kEnumeratedTypes needs a case of its own,
    // or its keys would be given sound surface names.
    default:
        return ZKUPropertyTraits<eZKSoundSurfaceType>::getEnumDesc();
    }
}

Maps& maps()
{
    // Built on the first call and shared by both benchmarks. That call comes before the timed
    // loop, so setup is not measured.
    static Maps sMaps;
    return sMaps;
}

void convertWith(benchmark::State& state, Converter const& converter)
{
    Maps& all = maps();
    for (auto _ : state)
    {
        ZKURefCountedPtr<IZKPropertyMap> live = converter.convert(*all.primitive);
        // The null test comes first because size() is read through the pointer. The error count is
        // never reset, so a report during one benchmark also fails the one that runs after it.
        if (!live || live->size() != kProperties || all.errors.count != 0)
        {
            state.SkipWithError("conversion failed");
            break;
        }
        // Freeing the 10,000 live values is kept out of the time, which covers conversion and the
        // checks alone.
        state.PauseTiming();
        live = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * kProperties);
}

void BM_ConvertEnumerated(benchmark::State& state)
{
    convertWith(state, maps().enumerated);
}

// The baseline: names are copied as strings with no enumeration lookup.
void BM_ConvertPlain(benchmark::State& state)
{
    convertWith(state, maps().plain);
}

// The summary printed by main labels both times as ms, so the unit here and that text must change
// together.
BENCHMARK(BM_ConvertEnumerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPlain)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            auto const enumerated = times.find("BM_ConvertEnumerated");
            auto const plain = times.find("BM_ConvertPlain");
            // A benchmark filter can leave one side out, and then there is no ratio to print.
            if (enumerated == times.end() || plain == times.end())
            {
                return;
            }
            std::printf("enumerated map: %.2f ms (goal < 10), plain map: %.2f ms, ratio %.2f\n",
                        enumerated->second, plain->second, enumerated->second / plain->second);
        });
    return runBenchmarks(argc, argv, reporter, true);
}
