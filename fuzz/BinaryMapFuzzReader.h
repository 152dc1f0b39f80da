/*
 * Turns raw bytes into a live property map and saves that map again, so one read runs both
 * directions of the binary format. The constructor does the slow part once: it fills the key table
 * and registers the converters of both directions. After that read may be called repeatedly, each
 * time with its own streams, while the tables, the services and the error recorder are shared by
 * all calls. Reports therefore stay in the recorder until the caller clears them.
 */
#pragma once
// Loads bytes as a binary property map with the keys the game declares in code (the game's first,
// then the utility and engine libraries'), a one-letter key of every binary form and the keys the
// sample disc declares in data, converts it to live values through the game's primitive-to-live
// table, and writes what loaded back out through its live-to-primitive table. Shared by the
// binary-map fuzz target and its test.
#include "ai/JVRRegisterPropertyTypes.h"
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "game/app/registry/QXRegisterPropertyTypes.h"
#include "game/app/registry/ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"
#include "game/app/registry/ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar.h"
#include "property/convert/ZKComplexPropertyMapFromPrimitivePropertyMapFactory.h"
#include "property/convert/ZKPrimitivePropertyMapFromComplexPropertyMapFactory.h"
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper.h"
#include "property/keys/ZKRegisterPropertyTypes.h"
#include "property/keys/ZKURegisterPropertyTypes.h"
#include "property/value/IZKPropertyMap.h"
#include "support/BinaryMapCodec.h"
#include "support/NullResourceManager.h"
#include "support/OfflinePropertyServices.h"
#include "support/RecordingErrorHandler.h"

#include <cstdint>
#include <vector>

class BinaryMapFuzzReader
{
public:
    struct Result
    {
        // Null when the bytes did not load as a map; end is filled in either way.
        ZKURefCountedPtr<IZKPropertyMap> map;
        // Where the reading stopped.
        unsigned int end = 0;
    };

    // Runs after the member initialisers below, so the key mappers, the loader and the saver
    // already exist and were handed the codec's key table before the keys are added here.
    BinaryMapFuzzReader()
    {
        // The four registrars and the loop further down add to the one table in mCodec, the same
        // one the loader and both key mappers were built with.
        QXRegisterPropertyTypes::registerPropertyTypes(mCodec.keyTypes);
        ZKURegisterPropertyTypes::registerPropertyTypes(mCodec.keyTypes);
        ZKRegisterPropertyTypes::registerPropertyTypes(mCodec.keyTypes);
        JVRRegisterPropertyTypes::registerPropertyTypes(mCodec.keyTypes);
        // A key's text with the type its value takes. To let files use another key, add a row
        // here; the loop below picks it up.
        struct Declared
        {
            char const* text;
            ZKPropertyType type;
        } const declared[] = {
            {"b", kPropertyType_bool},
            {"i", kPropertyType_int},
            {"u", kPropertyType_UnsignedInt},
            {"f", kPropertyType_float},
            {"2", kPropertyType_vector2},
            {"3", kPropertyType_vector3},
            {"x", kPropertyType_ZKUTransform},
            {"l", kPropertyType_IntList},
            {"g", kPropertyType_FloatList},
            {"s", kPropertyType_string},
            {"t", kPropertyType_stringtoken},
            {"w", kPropertyType_unicodestring},
            {"W", kPropertyType_unicodestringtoken},
            {"v", kPropertyType_propertyvector},
            {"m", kPropertyType_propertymap},
            {"p", kPropertyType_propertypair},
            {"e", kPropertyType_ePropertyType},
            {"k", kPropertyType_PropertyKey},
            {"r", kPropertyType_eTextureStream},
            {"h", kPropertyType_EntityHandle},
            {"HabitatSource", kPropertyType_eDataSource},
            {"GateOpen", kPropertyType_eBooleanEnum},
            {"KeeperFocus", kPropertyType_ePerceptionInfoType},
            {"GreetingStage", kPropertyType_eInteractionMessageType},
            {"SampleProgressThreshold", kPropertyType_UnsignedInt},
            {"SampleProgressStep", kPropertyType_UnsignedInt},
            {"SampleTaskTokens", kPropertyType_UnsignedInt},
            {"SampleKioskCost", kPropertyType_UnsignedInt},
            {"StrongHoofedStarAnimalCost", kPropertyType_UnsignedInt},
            {"StrongHoofedMountainCardCost", kPropertyType_UnsignedInt},
            {"StrongHoofedUnlockCost", kPropertyType_UnsignedInt},
            {"BearUnlockCost", kPropertyType_UnsignedInt},
            {"BigCatUnlockCost", kPropertyType_UnsignedInt},
            {"CrocodileUnlockCost", kPropertyType_UnsignedInt},
            {"ElephantUnlockCost", kPropertyType_UnsignedInt},
            {"GazelleUnlockCost", kPropertyType_UnsignedInt},
            {"GiraffeUnlockCost", kPropertyType_UnsignedInt},
            {"KoalaUnlockCost", kPropertyType_UnsignedInt},
            {"MonkeyUnlockCost", kPropertyType_UnsignedInt},
            {"PandaUnlockCost", kPropertyType_UnsignedInt},
            {"PenguinUnlockCost", kPropertyType_UnsignedInt},
        };
        // Each text becomes a token and then a property key, the form in which the table is
        // indexed.
        for (Declared const& d : declared)
        {
            mCodec.keyTypes.emplace(ZKPropertyKey(ZKStringToken(d.text)), d.type);
        }
        // Fills both levels of the loading direction, the mapper by type and the mapper by key.
        // The raw pointers are still usable although mLiveLoader has already been given
        // mpFromKeys.
        mFromPrimitive.registerCreators(*mpFromTypes, *mpFromKeys, mResources);
        // The saving direction needs none of the services, so a temporary registrar is enough,
        // where the loading one is a member built from ten arguments.
        ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar().registerCreators(*mpToTypes, *mpToKeys);
    }

    // Loads one map from the bytes and, if that worked, saves it to a scratch buffer. Nothing is
    // kept between calls except the reports in errors.
    Result read(std::uint8_t const* data, std::size_t size)
    {
        // A private copy, because the input is const and the stream is given a writable pointer.
        // It lives until the end of the call, as the stream reads from it.
        std::vector<unsigned char> bytes(data, data + size);
        ZKAInMemoryByteStream in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        Result result;
        result.map = mLiveLoader.loadMap(in, ZKUResourceName(u"fuzz"), kAllocBucketGeneral);
        // Taken whether or not a map came back, so a caller can also see how far a failed load
        // got.
        result.end = in.tell();
        if (result.map)
        {
            // Scratch room that grows with the input: 100 bytes of input give 264 bytes, an empty
            // input 64. What is written here is dropped on return; the point is to run the saver
            // over the loaded values.
            std::vector<unsigned char> out(2 * size + 64);
            ZKAInMemoryByteStream file(out.data(), static_cast<unsigned int>(out.size()));
            mLiveSaver.saveMap(result.map, file);
        }
        return result;
    }

    // Declared ahead of the private members because mCodec, the registrar and the loader take it
    // in their initialisers, and members are built in order of declaration.
    RecordingErrorHandler errors;

private:
    using FromTypes = ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper;
    using ToTypes = ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::TypeMapper;

    // Supplies the key table, swizzler, deserializers and saver used by the members below, so it
    // has to stay above them.
    BinaryMapCodec mCodec{errors};
    // The services the game's converters are built with; the late-bound handles stay empty.
    NullResourceManager mResources;
    ZKUMessageManager mBus;
    ZKUMessageFactory mMessages;
    NullPredicateFactory mPredicates;
    ZKURandom mRandom;
    ZKUGUIDGenerator mGuids{0};
    ZKTimeProvider mClock;
    // Built on mClock, which must stay declared before it.
    ZKUTimekeeper mRealTime{mClock, 0};
    ZKPointerHandle<IZKSettingManager> mSettings;
    ZKPointerHandle<IZKRTextureFactory> mDevice;
    // Must follow each of the services it is given, and the codec for its swizzler.
    ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar mFromPrimitive{
        mBus,      mMessages, mPredicates, mRandom,         mGuids,
        mSettings, mRealTime, mDevice,     mCodec.swizzler, errors};
    // The key mappers own the type mappers; the map-level adapters own the key mappers.
    FromTypes* const mpFromTypes = new FromTypes;
    // Separate from the loading mapper: one set turns primitive values into live ones, the other
    // turns them back.
    ToTypes* const mpToTypes = new ToTypes;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper* const mpFromKeys =
        new ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper(mCodec.keyTypes, mpFromTypes);
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper* const mpToKeys =
        new ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper(mCodec.keyTypes, mpToTypes);
    // Works in two stages: the binary loader reads primitive values, then mpFromKeys supplies the
    // converters that make them live.
    ZKComplexPropertyMapFromPrimitivePropertyMapFactory mLiveLoader{
        new ZKPropertyMapLoaderBinary(mCodec.keyTypes, mCodec.deserializers, errors), mpFromKeys, mResources,
        errors};
    // The reverse path: mpToKeys supplies the converters back to primitive values, and the codec's
    // saver writes them.
    ZKPrimitivePropertyMapFromComplexPropertyMapFactory mLiveSaver{mCodec.saver, mpToKeys};
};
