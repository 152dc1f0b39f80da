// Live values from the primitive values of binary files and back, and the property-key registry
// that declares the keys only data files use.
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "property/binary/BinaryPropertyMapTestSupport.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/convert/ZKComplexPropertyMapFromPrimitivePropertyMapFactory.h"
#include "property/convert/ZKPrimitivePropertyMapFromComplexPropertyMapFactory.h"
#include "property/convert/ZKPropertyKeyFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyKeyRegistry.h"
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyMapFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyMapToPrimitiveFactory.h"
#include "property/convert/ZKPropertyPairFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyValueCopier.h"
#include "property/convert/ZKPropertyVectorFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyVectorToPrimitiveFactory.h"
#include "property/convert/ZKResourceNameFromPrimitiveFactory.h"
#include "property/convert/ZKResourceNameToPrimitiveFactory.h"
#include "property/convert/ZKSubtypeFromPrimitiveFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyVector.h"
#include "support/CountingResourceSystem.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
using FromTypes = ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper;
using ToTypes = ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::TypeMapper;

// Builds a vector whose elements keep the order of the list, each with the type stated beside it.
// The stated type is not checked against the value, so a test can also pair a type with a value of
// another kind, such as an int stored as an entity handle.
ZKURefCountedPtr<IZKPropertyVector>
liveVectorOf(std::initializer_list<std::pair<ZKPropertyType, ZKPropertyValue*>> elements)
{
    ZKURefCountedPtr<IZKPropertyVector> vector(new (kAllocBucketGeneral) ZKPropertyVector);
    for (auto const& [type, value] : elements)
    {
        vector->addProperty(type, value);
    }
    return vector;
}

// Primitive maps by lower-case name, converted on load as the resource system's binary loader does.
class PrimitiveFiles : public NullResourceManager
{
public:
    // Gives null for another resource type, for an unknown name and while no converter is set. The
    // conversion runs inside the load, so a map that names archetypes can come back here for each
    // of them before its own load has returned.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        // The name is lowered in a copy, because the table's keys are lower case and searched
        // exactly: the archetype name "Bear" finds the file "bear".
        ZKStaticUnicodeString<512> lower(name.getStr());
        lower.toLower();
        auto const found = files.find(lower.c_str());
        if (type != kResourceTypePMap || found == files.end() || converter == nullptr)
        {
            return nullptr;
        }
        // Counts conversions that are started, not failed lookups.
        ++loads;
        return converter->create(*found->second, name, kAllocBucketGeneral);
    }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;
    // A pointer set later rather than a constructor argument, because the converter itself is
    // built from this object and one of the two has to come first.
    ZKPropertyMapFromPrimitiveFactory const* converter = nullptr;
    mutable int loads = 0;
};

// The conversion registries as the resource system builds them, with the factories of the plain
// types, keys, resource names and containers.
class LiveValueTest : public BinaryPropertyMapTest
{
protected:
    // Fills both type registries once the members exist. The container factories are given the
    // registry or key mapper they are registered in, so nested values convert by the same rules to
    // whatever depth they are stored.
    LiveValueTest()
    {
        for (ZKPropertyType type : {kPropertyType_int, kPropertyType_float, kPropertyType_string,
                                    kPropertyType_stringtoken, kPropertyType_unicodestring})
        {
            // Plain types look the same in both forms, so copying is enough. Each registration
            // gets a copier object of its own, shared neither between types nor between
            // directions.
            mFromTypes->registerMapping(type, new ZKPropertyValueCopier);
            mToTypes->registerMapping(type, new ZKPropertyValueCopier);
        }
        // The two directions differ: a stored key may be plain text, such as the string "Speed",
        // and has to be made into a key, whereas a live key is written by copying it.
        mFromTypes->registerMapping(kPropertyType_PropertyKey, new ZKPropertyKeyFromPrimitiveFactory);
        mToTypes->registerMapping(kPropertyType_PropertyKey, new ZKPropertyValueCopier);
        mFromTypes->registerMapping(kPropertyType_Resource, new ZKResourceNameFromPrimitiveFactory);
        mToTypes->registerMapping(kPropertyType_Resource, new ZKResourceNameToPrimitiveFactory);
        // This factory works through the key mapper, which in turn looks up the registry being
        // filled here. That circle is what lets a map contain maps.
        mFromTypes->registerMapping(kPropertyType_propertymap,
                                    new ZKPropertyMapFromPrimitiveFactory(mFromKeys, mFiles, mErrors));
        mToTypes->registerMapping(kPropertyType_propertymap, new ZKPropertyMapToPrimitiveFactory(mToKeys));
        mFromTypes->registerMapping(kPropertyType_propertyvector,
                                    new ZKPropertyVectorFromPrimitiveFactory(*mFromTypes));
        mToTypes->registerMapping(kPropertyType_propertyvector,
                                  new ZKPropertyVectorToPrimitiveFactory(*mToTypes));
        // Pairs are registered for reading alone; the tests here do not write any.
        mFromTypes->registerMapping(kPropertyType_propertypair,
                                    new ZKPropertyPairFromPrimitiveFactory(*mFromTypes));
        // Closes the circle between files and converter. Until this line each load from the files
        // gives null.
        mFiles.converter = &mConverter;
        // The key mappers find a factory by a key's declared type, so both archetype keys need a
        // declaration before a map that uses them is converted.
        declare("Archetype", kPropertyType_stringtoken);
        declare("ArchetypeList", kPropertyType_propertyvector);
        SAL::setInstance(&mSal);
    }
    // The platform object is a member, so the shared pointer is cleared before that member is
    // destroyed.
    ~LiveValueTest() override { SAL::setInstance(nullptr); }

    // Builds a map from key and value pairs without consulting the declared types, so undeclared
    // keys can be put in too. Despite its name it also serves to build maps of live values.
    ZKURefCountedPtr<IZKPropertyMap>
    primitive(std::initializer_list<std::pair<ZKPropertyKey, ZKPropertyValue*>> entries)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        for (auto const& [key, value] : entries)
        {
            map->addProperty(key, value);
        }
        return map;
    }

    // Converts 8-bit archetype names to wide ones.
    SALWii mSal;
    // The two registries stand before the key mappers because members are initialised in the order
    // of their declaration, and the mappers' initialisers read these pointers.
    FromTypes* mFromTypes = new FromTypes;
    ToTypes* mToTypes = new ToTypes;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper mFromKeys{mCodec.keyTypes, mFromTypes};
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper mToKeys{mCodec.keyTypes, mToTypes};
    PrimitiveFiles mFiles;
    // Comes after the key mapper and the files it is built from. It is a different object from the
    // factory registered for nested maps, but shares the same mapper, files and error handler.
    ZKPropertyMapFromPrimitiveFactory mConverter{mFromKeys, mFiles, mErrors};
};

// The same, with the map-level adapters, which own their key mappers: these forward to the test's.
class BinaryLiveValueTest : public LiveValueTest
{
protected:
    // The loader takes ownership of the mapper it is given, which must therefore be a heap object.
    // This one holds just a reference, so its deletion leaves the fixture's mapper untouched.
    class Forward : public IZKMapper<ZKPropertyKey, IZKPropertyValueFromPrimitiveFactory*>
    {
    public:
        explicit Forward(IZKMapper<ZKPropertyKey, IZKPropertyValueFromPrimitiveFactory*> const& to) : mTo(to)
        {
        }
        IZKPropertyValueFromPrimitiveFactory* getValue(ZKPropertyKey const& key) const override
        {
            return mTo.getValue(key);
        }

    private:
        IZKMapper<ZKPropertyKey, IZKPropertyValueFromPrimitiveFactory*> const& mTo;
    };
    // The counterpart for saving, with the same split: the saver owns the forwarder, the fixture
    // keeps the mapper.
    class ForwardTo : public IZKMapper<ZKPropertyKey, IZKPropertyValueToPrimitiveFactory*>
    {
    public:
        explicit ForwardTo(IZKMapper<ZKPropertyKey, IZKPropertyValueToPrimitiveFactory*> const& to) : mTo(to)
        {
        }
        IZKPropertyValueToPrimitiveFactory* getValue(ZKPropertyKey const& key) const override
        {
            return mTo.getValue(key);
        }

    private:
        IZKMapper<ZKPropertyKey, IZKPropertyValueToPrimitiveFactory*> const& mTo;
    };

    // Members of the derived fixture are destroyed before those of its base, so the mappers, files
    // and codec referred to here outlive both adapters.
    ZKComplexPropertyMapFromPrimitivePropertyMapFactory mLoaderOnKeys{
        new ZKPropertyMapLoaderBinary(mCodec.keyTypes, mCodec.deserializers, mErrors), new Forward(mFromKeys),
        mFiles, mErrors};
    ZKPrimitivePropertyMapFromComplexPropertyMapFactory mSaverOnKeys{mCodec.saver, new ForwardTo(mToKeys)};
};

TEST_F(BinaryLiveValueTest, LiveValuesSurviveABinaryFileAndUnwritableOnesAreLeftOut)
{
    ZKPropertyKey const speed = declare("Speed", kPropertyType_float);
    ZKPropertyKey const target = declare("Target", kPropertyType_PropertyKey);
    ZKPropertyKey const model = declare("Model", kPropertyType_Resource);
    ZKPropertyKey const later = declare("Later", kPropertyType_int);
    // No factory is registered for this type in either direction, which makes it the one property
    // of the five that cannot be written.
    ZKPropertyKey const message = declare("Greeting", kPropertyType_Message);
    ZKURefCountedPtr<IZKPropertyMap> const live = primitive({
        {speed, makeValue(2.5f)},
        {target, makeValue(speed)},
        {model, makeValue(ZKUResourceName(u"models/panda.mdl"))},
        {later, makeValue(7)},
        {message, makeValue(3)},
    });
    ByteFile file;
    ASSERT_TRUE(mSaverOnKeys.saveMap(live, file.stream()));

    // Reading starts from a fresh stream over the written bytes, so what is loaded can come from
    // the file alone and not from the live map.
    ByteFile reread(file.written());
    ZKURefCountedPtr<IZKPropertyMap> const loaded(
        mLoaderOnKeys.loadMap(reread.stream(), ZKUResourceName(u"test"), kAllocBucketGeneral));

    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getFloat(speed), 2.5f);
    // The value is itself a property key, so this checks a key in the place of a value and not
    // just as the name of one.
    EXPECT_EQ(loaded->getPropertyKey(target), speed);
    EXPECT_TRUE(loaded->getPropertyConst<ZKUResourceName>(model) == ZKUResourceName(u"models/panda.mdl"));
    EXPECT_EQ(loaded->getInt(later), 7);
    EXPECT_EQ(loaded->size(), 4u) << "a message has no primitive form and is not written";
}

TEST_F(LiveValueTest, PropertiesOfUndeclaredKeysOrWithoutAFactoryAreDropped)
{
    ZKPropertyKey const handle = declare("Handle", kPropertyType_EntityHandle);
    ZKPropertyKey const size = declare("Size", kPropertyType_int);
    // Each entry takes a different path: the first key has no declared type, the second has a type
    // without a factory, and the third has both. Just the third is converted, which leaves one
    // property, with the value 3.
    ZKURefCountedPtr<IZKPropertyMap> const source = primitive({
        {ZKPropertyKey(ZKStringToken("Undeclared")), makeValue(1)},
        {handle, makeValue(2)},
        {size, makeValue(3)},
    });
    ZKURefCountedPtr<IZKPropertyMap> const live(
        mConverter.create(*source, ZKUResourceName(u"x"), kAllocBucketGeneral));

    ASSERT_TRUE(live);
    EXPECT_EQ(live->size(), 1u);
    EXPECT_EQ(live->getInt(size), 3);
}

TEST_F(LiveValueTest, ResourceTextsBecomeLowerCaseNamesAndOverlongOnesNone)
{
    ZKResourceNameFromPrimitiveFactory const factory;
    std::unique_ptr<ZKPropertyValue> const name(
        factory.create(kAllocBucketGeneral, *makeValue(ZKUnicodeString(u"Models/Panda.MDL"))));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->get<ZKUResourceName>().getStr() == u"models/panda.mdl");

    // A text of 512 characters gives no value at all; it is not cut down to a shorter name that
    // could stand for another resource.
    std::u16string const overlong(512, u'a');
    std::unique_ptr<ZKPropertyValue> const text(makeValue(ZKUnicodeString(overlong.c_str())));
    EXPECT_EQ(factory.create(kAllocBucketGeneral, *text), nullptr);
}

// Three elements go in and two come out: the int 3 stood at index 2 and is found at index 1. An
// index into the stored vector therefore need not fit the converted one.
TEST_F(LiveValueTest, VectorElementsWithoutAFactoryAreDroppedAndLaterOnesMoveUp)
{
    std::unique_ptr<ZKPropertyValue> const source(
        makeValue(liveVectorOf({{kPropertyType_int, makeValue(1)},
                                {kPropertyType_EntityHandle, makeValue(2)},
                                {kPropertyType_int, makeValue(3)}})));
    std::unique_ptr<ZKPropertyValue> const converted(
        ZKPropertyVectorFromPrimitiveFactory(*mFromTypes).create(kAllocBucketGeneral, *source));

    ASSERT_TRUE(converted);
    auto const& vector = converted->get<ZKURefCountedPtr<IZKPropertyVector>>();
    ASSERT_EQ(vector->size(), 2u);
    EXPECT_EQ((*vector)[1]->get<int>(), 3);
}

TEST_F(LiveValueTest, PairHalvesConvertByTheirOwnTypes)
{
    // The first half is declared as a key but holds text, as a stored key may. Choosing the
    // factory by the half's declared type turns "Speed" into a property key, while the int 4 goes
    // through the copier unchanged.
    ZKURefCountedPtr<IZKPropertyPair> const pair(new (kAllocBucketGeneral) ZKPropertyPair(
        kPropertyType_PropertyKey, makeValue(ZKString("Speed")), kPropertyType_int, makeValue(4)));
    std::unique_ptr<ZKPropertyValue> const source(makeValue(pair));
    std::unique_ptr<ZKPropertyValue> const converted(
        ZKPropertyPairFromPrimitiveFactory(*mFromTypes).create(kAllocBucketGeneral, *source));

    ASSERT_TRUE(converted);
    auto const& live = converted->get<ZKURefCountedPtr<IZKPropertyPair>>();
    EXPECT_EQ(live->first()->get<ZKPropertyKey>(), ZKPropertyKey(ZKStringToken("Speed")));
    EXPECT_EQ(live->second()->get<int>(), 4);
}

TEST_F(LiveValueTest, ArchetypesLoadInOrderMissingOnesSkippedAndLoopsEndWithAReport)
{
    ZKPropertyKey const size = declare("Size", kPropertyType_int);
    mFiles.files[u"bear"] = primitive({{size, makeValue(2)}});
    mFiles.files[u"big"] = primitive({{size, makeValue(3)}});
    // This map names itself as its archetype. The capital shows that the repetition is noticed
    // regardless of case: "Loop" is reported as "loop".
    mFiles.files[u"loop"] = primitive({{kArchetypeToken, makeValue(ZKStringToken("Loop"))}});
    // The single archetype has no file and is skipped without a report. The list then supplies
    // bear and big, in that order, so two archetypes remain of the three names.
    ZKURefCountedPtr<IZKPropertyMap> const source = primitive({
        {kArchetypeToken, makeValue(ZKStringToken("Missing"))},
        {kArchetypeListToken,
         makeValue(liveVectorOf({{kPropertyType_unicodestring, makeValue(ZKUnicodeString(u"Bear"))},
                                 {kPropertyType_unicodestring, makeValue(ZKUnicodeString(u"Big"))}}))},
    });

    ZKURefCountedPtr<IZKPropertyMap> const live(
        mConverter.create(*source, ZKUResourceName(u"x"), kAllocBucketGeneral));
    // A map with archetypes is returned as this class, which exposes how many were found; the rest
    // of the test needs the base interface alone.
    auto const* const archetypes = dynamic_cast<ZKArchetypePropertyMap const*>(live.get());
    ASSERT_NE(archetypes, nullptr);
    EXPECT_EQ(archetypes->getNumArchetypes(), 2u);
    // The source has no size of its own, so the value comes from the archetypes. Both have one, 2
    // in bear and 3 in big, and the earlier archetype wins.
    EXPECT_EQ(live->getInt(size), 2) << "bear comes first";
    // Has to be checked before the loop is loaded, since the handler gathers the reports of the
    // whole test.
    EXPECT_TRUE(mErrors.reports.empty());

    // Converting the map leads back to its own name. The converter reports that and leaves out the
    // archetype, so the recursion ends and the map itself still loads.
    ZKURefCountedPtr<IZKPropertyMap> const loop =
        mFiles.loadTyped<IZKPropertyMap>(ZKUResourceName(u"loop"), true, kResourceTypePMap);
    ASSERT_TRUE(loop);
    EXPECT_EQ(mErrors.reports,
              std::vector<std::string>{"Archetype \"loop\" is named again while it loads; it is left out."});
}

TEST_F(LiveValueTest, OperatorMapsNamingNoOperatorTypeGiveNoValue)
{
    ZKSubtypeFromPrimitiveFactory const factory(*mFromTypes, mErrors);
    // A name that is no type and a type that is no operator are both refused. Each round must give
    // null and one report, which adds up to the three reports counted after the loop.
    for (char const* type : {"NoSuchType", "float", ""})
    {
        SCOPED_TRACE(type);
        ZKURefCountedPtr<IZKPropertyMap> const stored = primitive({});
        // A type without characters leaves the key out, so the factory can also be given a map
        // that names no type at all.
        if (*type != '\0')
        {
            stored->addProperty(kPropertyTypeToken, makeValue(ZKString(type)));
        }
        std::unique_ptr<ZKPropertyValue> const value(makeValue(stored));
        EXPECT_EQ(factory.create(kAllocBucketGeneral, *value), nullptr);
    }
    EXPECT_EQ(mErrors.reports.size(), 3u);
}

TEST_F(LiveValueTest, KeyMappersFindTheFactoryOfTheDeclaredTypeOrNone)
{
    ZKPropertyKey const speed = declare("Speed", kPropertyType_float);
    ZKPropertyKey const handle = declare("Handle", kPropertyType_EntityHandle);
    // A mapper without a type registry is allowed: it answers null even for a key that has a
    // declared type.
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper const withoutTypes(mCodec.keyTypes, nullptr);

    // The mapper goes from key to declared type to factory and returns the registry's own pointer,
    // not a copy. The next check is needed because two null pointers would be equal as well.
    EXPECT_EQ(mFromKeys.getValue(speed), mFromTypes->getValue(kPropertyType_float));
    EXPECT_NE(mFromKeys.getValue(speed), nullptr);
    EXPECT_EQ(mFromKeys.getValue(ZKPropertyKey(ZKStringToken("Undeclared"))), nullptr);
    // Declared, but its type has no factory, so the second step of the lookup fails where the
    // undeclared key above fails at the first.
    EXPECT_EQ(mFromKeys.getValue(handle), nullptr);
    EXPECT_EQ(withoutTypes.getValue(speed), nullptr);
}

// The property-keys file, served as the map its XML form loads to.
class PropertyKeysTest : public PropertyMapTest
{
protected:
    class KeyFile : public NullResourceManager
    {
    public:
        // Checks the exact name, capitals included, that the registry asks for. While no file is
        // set it returns null, which stands for a file that cannot be loaded.
        ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                                 IZKUFileSystemDrive*) const override
        {
            EXPECT_TRUE(name.getStr() == u"Properties/PropertyKeys.xml");
            EXPECT_EQ(type, kResourceTypePMap);
            return file;
        }
        ZKURefCountedPtr<IZKPropertyMap> file;
    };
    // One entry of the file: a pair whose first half is the key and whose second half is the type
    // as a value of its own.
    static ZKPropertyValue* entry(char const* key, ZKPropertyType type)
    {
        return makeValue(ZKURefCountedPtr<IZKPropertyPair>(new (kAllocBucketGeneral) ZKPropertyPair(
            kPropertyType_PropertyKey, makeValue(ZKPropertyKey(ZKStringToken(key))),
            kPropertyType_ePropertyType, makeValue(type))));
    }

    KeyFile mResources;
    CountingResourceSystem mResourceSystem;
    RecordingErrorHandler mErrors;
    ZKPropertyKeyToTypeMap mKeyTypes;
    // Stands last because it is built from the four members above.
    ZKPropertyKeyRegistry mRegistry{mResourceSystem, mKeyTypes, mResources, mErrors};
};

TEST_F(PropertyKeysTest, FileKeysAreAddedAndCodeKeysKeepTheirTypes)
{
    ZKPropertyKey const speed{ZKStringToken("Speed")};
    ZKPropertyKey const mood{ZKStringToken("Mood")};
    // Stands for a key declared in code, which must be present before the file is read.
    mKeyTypes.emplace(speed, kPropertyType_float);
    mResources.file = newMap();
    // The entries cover four cases. "Speed" as int contradicts the float already there, so it is
    // reported and ignored; "Mood" is new and is added; the int is no pair and is reported under
    // its index, 2, counted from zero; "Speed" as float agrees and passes silently.
    mResources.file->addProperty(
        kPropertyKeysToken,
        makeValue(liveVectorOf({{kPropertyType_propertypair, entry("Speed", kPropertyType_int)},
                                {kPropertyType_propertypair, entry("Mood", kPropertyType_propertymap)},
                                {kPropertyType_int, makeValue(5)},
                                {kPropertyType_propertypair, entry("Speed", kPropertyType_float)}})));

    mRegistry.registerPropertyTypes();

    EXPECT_EQ(mKeyTypes.at(speed), kPropertyType_float);
    EXPECT_EQ(mKeyTypes.at(mood), kPropertyType_propertymap);
    EXPECT_EQ(mKeyTypes.size(), 2u);
    EXPECT_EQ(mRegistry.getDeclaredKeyCount(), 1u) << "only the key the file added";
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "Property keys: \"Speed\" is declared as \"float\" and keeps that type, not \"int\".",
                  "Property keys: entry 2 is not a pair of a \"PropertyKey\" and an \"ePropertyType\"; it is "
                  "skipped."}));
}

// Goes through two states, first no file and then a file without the list of keys. Neither is an
// error: the key from the code stays, nothing is added and nothing is reported.
TEST_F(PropertyKeysTest, WithoutTheFileNothingIsAdded)
{
    mKeyTypes.emplace(ZKPropertyKey(ZKStringToken("Speed")), kPropertyType_float);
    EXPECT_FALSE(mRegistry.loadPropertyKeys());
    mRegistry.registerPropertyTypes();
    mResources.file = newMap();
    mRegistry.registerPropertyTypes();

    EXPECT_EQ(mKeyTypes.size(), 1u);
    EXPECT_TRUE(mErrors.reports.empty());
}
} // namespace
