// Load throughput of one 10,000-property map from its XML form beside the same map from its binary
// form, in one run. The map holds plain values (int, float, bool, string, string token, 3-vector,
// transform) under declared keys; both forms are written once by the engine's savers into memory,
// and each load reads its buffer into a live map as the resource system does. Destroying the map
// is not timed.
#include "core/file/IZKUFileSystem.h"
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "logic/IZKPropertyMapPredicateFactory.h"
#include "property/binary/IZKUPropertyMapSaveSerializer.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyKeyToSerializationObjectMapper.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyMapSaverBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/cache/IZKArchetypeExpanderFactory.h"
#include "property/convert/ZKComplexPropertyMapFromPrimitivePropertyMapFactory.h"
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyValueCopier.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarBinary.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarXML.h"
#include "property/xml/ZKBasicTypesSaverRegistrarXML.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "resource/ZKNullByteSwizzler.h"
#include "support/NullResourceManager.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include "support/OfflinePropertyServices.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr unsigned kProperties = 10000;

// The order matters: key i has type kTypes[i % 7], both where Loaders declares the keys and where
// fill() picks a value. Since 10,000 = 7 * 1428 + 4, the first four types get 1429 keys and the
// last three get 1428.
constexpr ZKPropertyType kTypes[] = {
    kPropertyType_int,         kPropertyType_float,   kPropertyType_bool,        kPropertyType_string,
    kPropertyType_stringtoken, kPropertyType_vector3, kPropertyType_ZKUTransform};
constexpr unsigned kNumTypes = sizeof(kTypes) / sizeof(kTypes[0]);

// Counts reports; a load that reports anything is a failed run.
class CountingErrorHandler : public IZKErrorHandler
{
public:
    void report(char const* text) override
    {
        // Prints the first report and merely counts the rest, so a broken load does not flood the
        // output. The count is never reset: one report makes the later checks against zero fail as
        // well.
        if (count++ == 0)
        {
            std::fprintf(stderr, "property_load_bench: %s\n", text);
        }
    }

    unsigned count = 0;
};

// The engine's XML loaders and saver and its binary loader and saver over the benchmark's keys;
// the binary loader turns the primitive map into a live one as the resource system does.
class Loaders
{
public:
    using FromTypes = ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper;

    // The body runs once the members below are built by their own initialisers; it then fills the
    // tables those members were given while still empty.
    Loaders()
    {
        SAL::setInstance(&mSal);
        for (unsigned i = 0; i < kProperties; ++i)
        {
            keys.emplace_back(ZKStringToken(("Key" + std::to_string(i)).c_str()));
            // Declares the key's type. Key8, for example, has 8 % 7 = 1 and is a float, which is
            // what fill() stores under it.
            mKeyTypes.emplace(keys.back(), kTypes[i % kNumTypes]);
        }
        ZKSerializableTypeRegistrar().registerSerializableTypes(mSerializableTypes);
        ZKPropertyValueDeserializerRegistrar(mPropertyDeserializer).registerDeserializers(mDeserializers);
        // The registrars here are temporaries that do their work on construction. The braces
        // matter: with parentheses around a lone name, the statement would declare a local
        // variable of that name and register nothing.
        ZKBasicTypesLoaderRegistrarBinary{mBinaryLoaders};
        ZKBasicTypesLoaderRegistrarXML{mLoaders,
                                       mResources,
                                       mMapFactory,
                                       mMessages,
                                       mBus,
                                       mPredicates,
                                       new PassThroughArchetypeExpanderFactory,
                                       mRandom,
                                       mGuids,
                                       nullptr};
        ZKBasicTypesSaverRegistrarXML{mXMLSaver, *ZKUMessageTypeManager::getMessageTypeManager()};
        for (ZKPropertyType const type : kTypes)
        {
            // Each type gets a copier of its own because the mapper owns what it is given; one
            // copier shared by several types would have several owners.
            mpFromTypes->registerMapping(type, new ZKPropertyValueCopier);
        }
    }
    // The body runs before any member is destroyed, so mSal still exists while the message types
    // are shut down, and it is withdrawn as the instance before it goes.
    ~Loaders()
    {
        ZKUMessageTypeManager::shutdown();
        SAL::setInstance(nullptr);
    }
    Loaders(Loaders const&) = delete;
    Loaders& operator=(Loaders const&) = delete;

    // A new stream for each call starts at the first byte, so one buffer can be loaded any number
    // of times. The stream takes a writable pointer, which is why the buffer is not const.
    ZKURefCountedPtr<IZKPropertyMap> loadXML(std::vector<unsigned char>& bytes)
    {
        ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return ZKURefCountedPtr<IZKPropertyMap>(
            ZKUPropertyMapLoadSerializerXML(mLoaders).loadMap(file, kName, kAllocBucketGeneral));
    }
    // Runs both phases, the primitive read and the conversion, behind the factory's single loadMap
    // call; readBinary and convert below expose them one at a time.
    ZKURefCountedPtr<IZKPropertyMap> loadBinary(std::vector<unsigned char>& bytes)
    {
        ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return ZKURefCountedPtr<IZKPropertyMap>(mBinaryLoader->loadMap(file, kName, kAllocBucketGeneral));
    }
    // The two phases of loadBinary: reading the primitive map, then turning it into a live one.
    IZKPropertyMap* readBinary(std::vector<unsigned char>& bytes)
    {
        // Goes straight to the primitive loader that mBinaryLoader owns. The map is asked for in
        // the frame bucket, as a short-lived intermediate, while live maps use the general one.
        // The raw pointer leaves it to the caller either to wrap the map or to pass it to
        // convert().
        ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return mpPrimitiveLoader->loadMap(file, kName, kAllocBucketFrame);
    }
    // Callers must not use the primitive map after handing it over; the benchmark below reads a
    // new one for each conversion.
    ZKURefCountedPtr<IZKPropertyMap> convert(IZKPropertyMap* primitive)
    {
        return ZKURefCountedPtr<IZKPropertyMap>(
            mBinaryLoader->convertPrimitiveToComplex(primitive, kName, kAllocBucketGeneral));
    }
    bool saveXML(ZKURefCountedPtr<IZKPropertyMap> const& map, std::vector<unsigned char>& bytes)
    {
        // The temporary serializer lives until the end of this full expression, so the reference
        // save() takes stays valid for the whole call.
        return save(ZKUPropertyMapSaveSerializerXML(mXMLSaver), map, bytes);
    }
    bool saveBinary(ZKURefCountedPtr<IZKPropertyMap> const& map, std::vector<unsigned char>& bytes)
    {
        return save(mBinarySaver, map, bytes);
    }

    std::vector<ZKPropertyKey> keys;
    // Public, yet its place matters too: it is declared ahead of the private members, several of
    // which take it in their initialisers. Moved below them, it would reach them before it was
    // constructed.
    CountingErrorHandler errors;

private:
    // Writes into a block larger than either form; the bytes kept are those written.
    static bool save(IZKUPropertyMapSaveSerializer const& saver, ZKURefCountedPtr<IZKPropertyMap> const& map,
                     std::vector<unsigned char>& bytes)
    {
        // 8 << 20 is 8,388,608 bytes. The vector is given its full size up front because the
        // stream writes into a fixed block and does not grow the vector.
        bytes.assign(8u << 20, 0);
        ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
        bool const saved = saver.saveMap(map, file);
        // The stream's position after the save is the length of the form. Cutting the buffer to it
        // matters twice: the loaders get no trailing zeros, and bytes.size() is the figure the
        // throughput is computed from.
        bytes.resize(file.tell());
        return saved;
    }

    inline static ZKUResourceName const kName{u"bench"};

    // Members are built in the order they are declared and destroyed in reverse, and many below
    // take earlier ones in their initialisers. Keep each one after those it names; mSal, first of
    // the private members, outlives the rest of them.
    SALWii mSal;
    // On the heap because of its size. It comes before the setter, which is given its raw address
    // and is destroyed before it.
    std::unique_ptr<ZKUXMLPoolAllocator<100000, 32, 4, 32, 20000, 300000>> mXMLAllocator =
        std::make_unique<ZKUXMLPoolAllocator<100000, 32, 4, 32, 20000, 300000>>();
    ZKUXMLAllocatorSingletonSetter mXMLSetter{mXMLAllocator.get()};
    // Empty when handed to the loaders, savers and mappers below; the constructor body adds the
    // 10,000 entries.
    ZKPropertyKeyToTypeMap mKeyTypes;
    NullResourceManager mResources;
    NullFileSystem mFiles;
    ZKPropertyMapFactory mMapFactory;
    ZKUMessageManager mBus;
    ZKUMessageFactory mMessages;
    NullPredicateFactory mPredicates;
    ZKURandom mRandom;
    ZKUGUIDGenerator mGuids{0};
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> mSerializableTypes{
        ZKSerializableType::Invalid};
    ZKPropertyTypeToDeserializationObjectMapper mDeserializers{mSerializableTypes};
    ZKPropertyDeserializer mPropertyDeserializer{mKeyTypes, mDeserializers, errors};
    ZKUBinaryPropertyLoaderManager mBinaryLoaders{mKeyTypes, errors};
    // Also gets the address of the binary manager, which therefore has to be declared above it.
    ZKUXMLPropertyLoaderManager mLoaders{mKeyTypes, errors, &mBinaryLoaders};
    ZKPropertyMapSaverXML mXMLSaver{mKeyTypes, mResources, mFiles, errors};
    // The key mapper owns the type mapper, which owns the copiers; the binary loader owns the key
    // mapper and the primitive loader.
    FromTypes* const mpFromTypes = new FromTypes;
    // The pointer is retained for readBinary() and stays valid for as long as mBinaryLoader lives.
    ZKPropertyMapLoaderBinary* const mpPrimitiveLoader =
        new ZKPropertyMapLoaderBinary(mKeyTypes, mDeserializers, errors);
    std::unique_ptr<ZKComplexPropertyMapFromPrimitivePropertyMapFactory> const mBinaryLoader =
        std::make_unique<ZKComplexPropertyMapFromPrimitivePropertyMapFactory>(
            mpPrimitiveLoader,
            new ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper(mKeyTypes, mpFromTypes), mResources,
            errors);
    ZKNullByteSwizzler mSwizzler;
    ZKPropertyKeyToSerializationObjectMapper mSerializers{mKeyTypes, errors};
    ZKPropertyMapSaverBinary mBinarySaver{mSerializers, errors, mSwizzler};
};

// Values cycle through the key's type with a few distinct strings and numbers, as data files do.
void fill(IZKPropertyMap& map, std::vector<ZKPropertyKey> const& keys)
{
    for (unsigned i = 0; i < kProperties; ++i)
    {
        ZKPropertyKey const& key = keys[i];
        // Runs through 97 values from 0 to 24 in quarters, which a float holds exactly: i = 100
        // gives 3 * 0.25 = 0.75.
        auto const f = static_cast<float>(i % 97) * 0.25f;
        switch (kTypes[i % kNumTypes])
        {
        case kPropertyType_int:
            // The largest index of this type is 9996, giving 69,972, so the cast to int loses
            // nothing.
            map.setProperty(key, static_cast<int>(i * 7), kAllocBucketGeneral);
            break;
        case kPropertyType_float:
            map.setProperty(key, f + 0.5f, kAllocBucketGeneral);
            break;
        case kPropertyType_bool:
            map.setProperty(key, i % 3 == 0, kAllocBucketGeneral);
            break;
        case kPropertyType_string:
            // Fifty distinct texts shared by more than 1400 keys; i = 59, a string key since 59 %
            // 7 = 3, gets the one ending in 9.
            map.setProperty(key, ZKString(("Exhibit north pen " + std::to_string(i % 50)).c_str()),
                            kAllocBucketGeneral);
            break;
        case kPropertyType_stringtoken:
            // Forty distinct tokens: i = 46 has 46 % 7 = 4 and becomes Animal6.
            map.setProperty(key, ZKStringToken(("Animal" + std::to_string(i % 40)).c_str()),
                            kAllocBucketGeneral);
            break;
        case kPropertyType_vector3:
            map.setProperty(key, ZKUVector3(f, -f, 1.5f), kAllocBucketGeneral);
            break;
        // Takes the one type left, the transform. A type added to kTypes lands here too unless it
        // gets a case of its own, and would then be stored as a transform under a key declared
        // otherwise.
        default:
        {
            ZKUTransform transform;
            transform.setTranslation(ZKUVector3(f, 2.0f, -f));
            map.setProperty(key, transform, kAllocBucketGeneral);
            break;
        }
        }
    }
}

struct Forms
{
    Forms()
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        fill(*map, loaders.keys);
        // Stops at the first failure, so the binary save is not tried after a failed XML save. A
        // failure is only printed here; the benchmarks judge each load by its own checks.
        if (!loaders.saveXML(map, xml) || !loaders.saveBinary(map, binary) || loaders.errors.count != 0)
        {
            std::fprintf(stderr, "property_load_bench: the map was not saved whole\n");
        }
    }

    // Declared first so that the runtime is up before Loaders makes its tokens and before the
    // constructor body creates a map.
    PropertyRuntime& runtime = propertyRuntime();
    Loaders loaders;
    std::vector<unsigned char> xml;
    std::vector<unsigned char> binary;
};

Forms& forms()
{
    // Built on the first call and shared by the four benchmarks and the reporter. The benchmarks
    // call forms() before their loops, so saving the two forms is not timed.
    static Forms sForms;
    return sForms;
}

// The member function is a template argument, so both forms share one loop and each instance calls
// its loader directly, without a pointer chosen at run time.
template <ZKURefCountedPtr<IZKPropertyMap> (Loaders::*load)(std::vector<unsigned char>&)>
void loadForm(benchmark::State& state, std::vector<unsigned char>& bytes)
{
    Loaders& loaders = forms().loaders;
    for (auto _ : state)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = (loaders.*load)(bytes);
        // The null test comes first because size() needs a map. The size catches a short load, and
        // the error count catches one that reported trouble yet returned a map.
        if (!map || map->size() != kProperties || loaders.errors.count != 0)
        {
            state.SkipWithError("load failed");
            // SkipWithError marks the run as failed but does not leave a range-based loop, so the
            // break is needed.
            break;
        }
        state.PauseTiming();
        // Drops the reference while the clock is stopped; left to the end of the loop body, the
        // release would fall in the timed part.
        map = nullptr;
        state.ResumeTiming();
    }
    // The total over the run, from which the library derives a rate; the buffer's size is the
    // trimmed length left by save().
    state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(bytes.size()));
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
}

void BM_LoadXML(benchmark::State& state)
{
    loadForm<&Loaders::loadXML>(state, forms().xml);
}

void BM_LoadBinary(benchmark::State& state)
{
    loadForm<&Loaders::loadBinary>(state, forms().binary);
}

// The binary load's phases apart: the primitive read, then the conversion of a map read untimed.
void BM_LoadBinaryRead(benchmark::State& state)
{
    Loaders& loaders = forms().loaders;
    for (auto _ : state)
    {
        // Wrapping the raw pointer lets the map be released by assignment below, as in loadForm.
        ZKURefCountedPtr<IZKPropertyMap> map(loaders.readBinary(forms().binary));
        if (!map || map->size() != kProperties)
        {
            state.SkipWithError("read failed");
            break;
        }
        state.PauseTiming();
        map = nullptr;
        state.ResumeTiming();
    }
}

void BM_LoadBinaryConvert(benchmark::State& state)
{
    Loaders& loaders = forms().loaders;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Conversion takes the map over, so each iteration needs a new one; reading it while the
        // clock is stopped leaves the conversion alone in the figure.
        IZKPropertyMap* const primitive = loaders.readBinary(forms().binary);
        state.ResumeTiming();
        ZKURefCountedPtr<IZKPropertyMap> map = loaders.convert(primitive);
        if (!map || map->size() != kProperties || loaders.errors.count != 0)
        {
            state.SkipWithError("conversion failed");
            break;
        }
        state.PauseTiming();
        map = nullptr;
        state.ResumeTiming();
    }
}

// All four use milliseconds, and the arithmetic in main depends on it.
BENCHMARK(BM_LoadXML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryConvert)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            auto const xml = times.find("BM_LoadXML");
            auto const binary = times.find("BM_LoadBinary");
            // A filter may leave out either form; without both there is nothing to compare.
            if (xml == times.end() || binary == times.end())
            {
                return;
            }
            // Times are in milliseconds per map.
            auto const rates = [](char const* form, double ms, std::size_t bytes)
            {
                // Bytes per microsecond equal megabytes per second, hence ms * 1e3: 1,000,000
                // bytes in 20 ms are 50 MB/s, and 1e3 / 20 gives 50 maps/s.
                std::printf("%-6s %8zu bytes: %8.1f MB/s, %8.1f maps/s\n", form, bytes,
                            static_cast<double>(bytes) / (ms * 1e3), 1e3 / ms);
            };
            rates("XML", xml->second, forms().xml.size());
            rates("binary", binary->second, forms().binary.size());
            auto const read = times.find("BM_LoadBinaryRead");
            auto const convert = times.find("BM_LoadBinaryConvert");
            if (read != times.end() && convert != times.end())
            {
                std::printf("binary phases: read %.2f ms, convert %.2f ms per map\n", read->second,
                            convert->second);
            }
            // Time per map is the inverse of speed, so XML time over binary time is how many times
            // faster the binary form is: 100 ms against 20 ms prints 5.00.
            std::printf("binary / XML speed (maps/s): %.2f (goal >= 5), XML %.1f MB/s (goal >= 50)\n",
                        xml->second / binary->second,
                        static_cast<double>(forms().xml.size()) / (xml->second * 1e3));
        });
    return runBenchmarks(argc, argv, reporter, true);
}
