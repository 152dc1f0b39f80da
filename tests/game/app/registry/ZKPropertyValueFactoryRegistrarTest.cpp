// The game's tables of primitive-to-live and live-to-primitive converters: what they register, and
// how enumerated values, input modes and blend-space lists come out of binary maps and go back.
#include "property/xml/CompositeXMLTestSupport.h"

#include "ai/JVRBodyPartTranslationTable.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRRegisterPropertyTypes.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "game/app/registry/ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"
#include "game/app/registry/ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar.h"
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyVector.h"
#include "property/value/ZKRawPropertyValue.h"
#include "resource/ZKNullByteSwizzler.h"

#include <utility>

namespace
{
// The fixture joins the registrars to two empty type tables and the key mappers built over them.
// Members are initialised in the order they are declared, so the clock, handles and swizzler must
// stay above the registrar that takes them, and the tables above the mappers that receive their
// pointers.
class ZKPropertyValueFactoryRegistrarTest : public CompositeXMLTest
{
protected:
    using FromTypes = ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper;
    using ToTypes = ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::TypeMapper;

    ZKPropertyValueFactoryRegistrarTest()
    {
        // Registration runs in the constructor body, when every member already exists, so each
        // test starts with both tables filled.
        mFromPrimitive.registerCreators(*mpFromTypes, mFromKeys, mResources);
        mToPrimitive.registerCreators(*mpToTypes, mToKeys);
    }

    // The live value the registered factory makes of a primitive string value.
    std::unique_ptr<ZKPropertyValue> fromName(ZKPropertyType type, char const* name)
    {
        std::unique_ptr<ZKPropertyValue> const primitive(makeValue(ZKString(name)));
        IZKPropertyValueFromPrimitiveFactory const* const factory = mpFromTypes->getValue(type);
        // This has to be EXPECT rather than ASSERT, because a fatal assertion cannot return from a
        // function with a result. The null check below then keeps a missing factory from being
        // dereferenced, and the caller sees a null value.
        EXPECT_NE(factory, nullptr) << type;
        return std::unique_ptr<ZKPropertyValue>(
            factory != nullptr ? factory->create(kAllocBucketGeneral, *primitive) : nullptr);
    }
    static std::vector<ZKPropertyType> allTypes()
    {
        // The types come from the enum's own description, so a type added there is counted by the
        // totals test without a change here.
        ZKUPropertyEnumDesc const& desc = ZKUPropertyTraits<ZKPropertyType>::getEnumDesc();
        std::vector<ZKPropertyType> types;
        for (unsigned int i = 0; i < desc.getNumEnumValues(); ++i)
        {
            types.push_back(static_cast<ZKPropertyType>(desc.getEnumValue(i).value));
        }
        return types;
    }

    ZKTimeProvider mClock;
    ZKUTimekeeper mRealTime{mClock, 0};
    // Both handles start out empty. The registrar is constructed with them as they are, and only
    // the texture test puts something into the device handle later.
    ZKPointerHandle<IZKSettingManager> mSettingHandle;
    ZKPointerHandle<IZKRTextureFactory> mDeviceHandle;
    ZKNullByteSwizzler mSwizzler;
    ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar mFromPrimitive{
        mBus,           mMessages, mPredicates,   mRandom,   mGuids,
        mSettingHandle, mRealTime, mDeviceHandle, mSwizzler, mErrors};
    ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar mToPrimitive;
    FromTypes* const mpFromTypes = new FromTypes;
    ToTypes* const mpToTypes = new ToTypes;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper mFromKeys{mKeyTypes, mpFromTypes};
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper mToKeys{mKeyTypes, mpToTypes};
};

// Walks every described property type and counts the factories in each table, then names single
// types so that a wrong total is easier to trace.
TEST_F(ZKPropertyValueFactoryRegistrarTest, EveryTypeOfBothTablesHasItsFactoryButTheWaitingOnes)
{
    int from = 0;
    int to = 0;
    for (ZKPropertyType type : allTypes())
    {
        // The comparison adds 1 for a type with a factory and 0 for one without.
        from += mpFromTypes->getValue(type) != nullptr;
        to += mpToTypes->getValue(type) != nullptr;
    }
    // The totals are exact: registering or dropping a converter for a described type changes one
    // of them, and the number here has to change with it.
    EXPECT_EQ(from, 82);
    EXPECT_EQ(to, 19);
    for (ZKPropertyType type :
         {kPropertyType_unitvector3, kPropertyType_EntityHandle, kPropertyType_NotSerialized})
    {
        EXPECT_EQ(mpFromTypes->getValue(type), nullptr) << type;
    }
    for (ZKPropertyType type :
         {kPropertyType_InputMode, kPropertyType_eTextureStream, kPropertyType_PropertyMapOperatorPredicate,
          kPropertyType_eBlendSpaceIDList, kPropertyType_UIStateID, kPropertyType_ePropertyType})
    {
        EXPECT_NE(mpFromTypes->getValue(type), nullptr) << type;
    }
    EXPECT_NE(mpToTypes->getValue(kPropertyType_ePerceptionInfoType), nullptr);
    // The two tables are not mirror images: this type can be read from a primitive, as the next
    // test does, but has no converter back.
    EXPECT_EQ(mpToTypes->getValue(kPropertyType_eBooleanEnum), nullptr) << "saved only as perception info";
}

// Runs each name through the factory of its type and checks both the resulting number and whether
// the error list grew.
TEST_F(ZKPropertyValueFactoryRegistrarTest, NamesFromBinaryMapsMatchExactlyAndUnknownOnesGiveTheFirstEntry)
{
    // The fallback for an unknown name depends on the type: a wrongly cased "true" gives -1 for
    // the boolean enum, while "Nowhere" gives 0 for the data source. Both are reported, so a
    // fallback of 0 can be told from a real 0 only by the report.
    struct Case
    {
        ZKPropertyType type;
        char const* name;
        int value;
        bool reported;
    } const cases[] = {
        {kPropertyType_eBooleanEnum, "True", 1, false},
        {kPropertyType_eBooleanEnum, "true", -1, true},
        {kPropertyType_eArithmeticTestType, "", 0, true},
        {kPropertyType_eDataSource, "Family", 1, false},
        {kPropertyType_eDataSource, "Nowhere", 0, true},
        {kPropertyType_eInteractionMessageType, "Interrupt", 1, false},
        {kPropertyType_UIStateID, "HintToTutorialBaby", 37, false},
        // Input modes go through their name table, whose fallback is 0 without a report.
        {kPropertyType_InputMode, "ZKIM_THROW", 10, false},
        {kPropertyType_InputMode, "ZKIM_Throw", 0, false},
    };
    for (Case const& c : cases)
    {
        // Reports pile up over the whole loop, so each case compares with the count just before
        // it. After "true" has added its report, for example, the next case starts from that
        // higher count.
        std::size_t const before = mErrors.reports.size();
        std::unique_ptr<ZKPropertyValue> const value = fromName(c.type, c.name);
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(std::as_const(*value).get<int>(), c.value) << c.name;
        EXPECT_EQ(mErrors.reports.size() > before, c.reported) << c.name;
    }
    std::unique_ptr<ZKPropertyValue> const number(makeValue(3));
    // The factory is called directly because fromName wraps its argument in a string, and this
    // case needs a primitive that holds an int.
    EXPECT_EQ(mpFromTypes->getValue(kPropertyType_eBooleanEnum)->create(kAllocBucketGeneral, *number),
              nullptr)
        << "a value that is no name";
}

// Feeds one vector to the list factory under two allocation buckets, then a primitive that is no
// vector at all.
TEST_F(ZKPropertyValueFactoryRegistrarTest, BlendSpaceListsKeepTheirOrderAndAreMadeOnlyForLoadedMaps)
{
    ZKURefCountedPtr<IZKPropertyVector> const names(new ZKPropertyVector);
    for (char const* name : {"RunPosition", "NoTarget", "PivotDirection"})
    {
        names->addProperty(kPropertyType_eBlendSpaceID, makeValue(ZKString(name)));
    }
    // An int among the names is left out of the result: four entries go in and three come out,
    // with no failure for the list as a whole.
    names->addProperty(kPropertyType_int, makeValue(4));
    std::unique_ptr<ZKPropertyValue> const primitive(makeValue(names));
    IZKPropertyValueFromPrimitiveFactory const& factory =
        *mpFromTypes->getValue(kPropertyType_eBlendSpaceIDList);

    std::unique_ptr<ZKPropertyValue> const list(factory.create(kAllocBucketGeneral, *primitive));
    ASSERT_NE(list, nullptr);
    // The comparison depends on order, so a factory that sorted the entries or gathered them in a
    // set would fail here.
    EXPECT_EQ(list->get<ZKPropertyBlendSpaceIDList>(),
              (ZKPropertyBlendSpaceIDList{ZKBlendSpaceIDTypes::kRunPosition, ZKBlendSpaceIDTypes::kNoTarget,
                                          ZKBlendSpaceIDTypes::kPivotDirection}));
    // The primitive is the one that has just worked; only the bucket differs, so the null result
    // comes from the bucket alone.
    EXPECT_EQ(factory.create(kAllocBucketFrame, *primitive), nullptr);
    std::unique_ptr<ZKPropertyValue> const notAVector(makeValue(ZKString("RunPosition")));
    EXPECT_EQ(factory.create(kAllocBucketGeneral, *notAVector), nullptr);
}

TEST_F(ZKPropertyValueFactoryRegistrarTest, PerceptionInfoIsSavedByNameAndAValueWithoutOneAsTheFirstName)
{
    // Dereferenced without a check; the totals test above is the one that expects this factory to
    // exist.
    IZKPropertyValueToPrimitiveFactory const& factory =
        *mpToTypes->getValue(kPropertyType_ePerceptionInfoType);
    for (auto const& [number, name] :
         {std::pair{31, "ePerceptionInfo_None"}, std::pair{3, "ePerceptionInfo_Food"},
          std::pair{30, "ePerceptionInfo_IncomingObject"}})
    {
        // The live value is cast from a plain number, so the table of cases can also hold numbers
        // for which the enum may have no name.
        std::unique_ptr<ZKPropertyValue> const live(makeValue(static_cast<ePerceptionInfoTypes>(number)));
        std::unique_ptr<ZKPropertyValue> const saved(factory.create(kAllocBucketGeneral, *live));
        ASSERT_NE(saved, nullptr);
        EXPECT_STREQ(saved->get<ZKString>().c_str(), name) << number;
    }
}

// Builds a vector of row maps as a binary file would hold them and checks the table made from it,
// then checks what a primitive of the wrong kind gives.
TEST_F(ZKPropertyValueFactoryRegistrarTest, BodyPartTablesAreBuiltFromTheirRowMapsAndNeverNull)
{
    // The key types are registered in the same mapper that both key mappers were built with,
    // before any row is made or converted.
    JVRRegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
    // Makes one row: an index range, a part name as a token and a region as a plain string, which
    // the factory has to turn into the enum value.
    auto const row = [](int min, int max, char const* part, char const* region)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kMinIndexToken, min, kAllocBucketGeneral);
        map->setProperty(kMaxIndexToken, max, kAllocBucketGeneral);
        map->setProperty(kBodyPartToken, ZKStringToken(part), kAllocBucketGeneral);
        // Stored by name, as in a binary file.
        map->setProperty(kBodyRegionToken, ZKString(region), kAllocBucketGeneral);
        return makeValue(map);
    };
    ZKURefCountedPtr<IZKPropertyVector> const rows(new ZKPropertyVector);
    rows->addProperty(kPropertyType_propertymap, row(0, 3, "Head", "BodyRegion_Head"));
    // This row has the same range as the one before and replaces it. Of the four entries, the two
    // rows for 0 to 3 become one translation, 7 to 9 is the second and the int is skipped, which
    // gives the size of 2 and "Muzzle" for index 2.
    rows->addProperty(kPropertyType_propertymap, row(0, 3, "Muzzle", "BodyRegion_Head"));
    rows->addProperty(kPropertyType_propertymap, row(7, 9, "Tail", "BodyRegion_Tail"));
    rows->addProperty(kPropertyType_int, makeValue(5));
    std::unique_ptr<ZKPropertyValue> const primitive(makeValue(rows));
    IZKPropertyValueFromPrimitiveFactory const& factory =
        *mpFromTypes->getValue(kPropertyType_JVRBodyPartTranslationTableSmPtr);

    std::unique_ptr<ZKPropertyValue> const value(factory.create(kAllocBucketGeneral, *primitive));
    ZKURefCountedPtr<JVRBodyPartTranslationTable> const& table =
        held<ZKURefCountedPtr<JVRBodyPartTranslationTable>>(value);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getTranslations().size(), 2u);
    EXPECT_EQ(table->getNameFromIndex(2), ZKStringToken("Muzzle"));
    // Index 8 is neither end of the range 7 to 9, so the lookup has to work by range and not by
    // exact match.
    EXPECT_EQ(table->getBodyRegionFromIndex(8), ZKBodyRegionEnum::kBodyRegion_Tail);

    // Unlike the blend-space factory, which answers a wrong primitive with null, this one gives an
    // empty table, so the pointer can be dereferenced at once.
    std::unique_ptr<ZKPropertyValue> const number(makeValue(4));
    std::unique_ptr<ZKPropertyValue> const empty(factory.create(kAllocBucketGeneral, *number));
    EXPECT_TRUE(held<ZKURefCountedPtr<JVRBodyPartTranslationTable>>(empty)->getTranslations().empty());
    // Neither the skipped int nor the wrong primitive counts as an error.
    EXPECT_TRUE(mErrors.reports.empty());
}

// Calls one factory object twice, before and after the device handle is set, so the factory has to
// look into the handle at each call instead of keeping what it held at registration.
TEST_F(ZKPropertyValueFactoryRegistrarTest, TextureStreamsWaitForTheRenderDevice)
{
    // The length is passed separately because the bytes contain zeros, at which a string length
    // would stop.
    ZKURefCountedPtr<ZKRawPropertyValue> const raw(
        new ZKRawPropertyValue(reinterpret_cast<unsigned char const*>("\xAB\xFD\0\1\0\0\0\1\0\0\0\1\1\2\3"),
                               15, kAllocBucketGeneral));
    std::unique_ptr<ZKPropertyValue> const stored(makeValue(raw));
    IZKPropertyValueFromPrimitiveFactory const& factory =
        *mpFromTypes->getValue(kPropertyType_eTextureStream);

    EXPECT_EQ(factory.create(kAllocBucketGeneral, *stored), nullptr);
    EXPECT_EQ(mErrors.reports.size(), 1u);
    // Declared before the texture made through it, and so destroyed after that texture.
    FakeTextureFactory textures;
    mDeviceHandle.set(&textures);
    std::unique_ptr<ZKPropertyValue> const texture(factory.create(kAllocBucketGeneral, *stored));
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->get<ZKURefCountedPtr<IZKRTexture>>(), nullptr);
}
} // namespace
