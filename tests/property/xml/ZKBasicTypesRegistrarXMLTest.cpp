// The engine's XML registrars: which types get a loader and a saver, and how registration replaces.
#include "property/xml/CompositeXMLTestSupport.h"

#include "property/value/ZKPropertyMapMessage.h"

#include <set>

namespace
{
// Both tests run against the base fixture's registries after they have been emptied and filled
// once by the two registrars. The constructor overwrites a type's entry with null to clear it, so
// registering a null loader or saver has to count as having none.
class BasicTypesRegistrarXMLTest : public CompositeXMLTest
{
protected:
    BasicTypesRegistrarXMLTest()
    {
        // Start from empty registries, so that only the registrars' objects are counted.
        for (ZKPropertyType type : allTypes())
        {
            mLoaders.registerLoader(type, nullptr);
            mSaver.addPropertySaver(type, nullptr);
        }
        mLoaderRegistrar.Register();
        mSaverRegistrar.Register();
    }
    static std::vector<ZKPropertyType> allTypes()
    {
        std::vector<ZKPropertyType> types;
        // The types come from the enum's own description, so a type added there is covered by the
        // table test without an edit here. The index runs over the entries and the cast uses the
        // entry's value, so the values may have gaps.
        for (unsigned int i = 0; i < ZKUPropertyTraits<ZKPropertyType>::getEnumDesc().getNumEnumValues(); ++i)
        {
            types.push_back(static_cast<ZKPropertyType>(
                ZKUPropertyTraits<ZKPropertyType>::getEnumDesc().getEnumValue(i).value));
        }
        return types;
    }
};

// Counts its destruction.
class ProbeLoader : public IZKPropertyLoaderXML
{
public:
    explicit ProbeLoader(int& destroyed) : mDestroyed(destroyed) {}
    ~ProbeLoader() override { ++mDestroyed; }
    ZKPropertyValue* loadProperty(ZKUXMLNode const&, eAllocBucket bucket) override
    {
        // 99 differs from the val="1" in the XML, so the loaded number tells which loader ran.
        return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, 99);
    }

private:
    // The counter belongs to the test body, so a probe has to be destroyed before the body ends.
    // The final Register() in the test sees to that for the last one.
    int& mDestroyed;
};

TEST_F(BasicTypesRegistrarXMLTest, LoaderAndSaverTablesDifferOnlyWhereTheyShould)
{
    std::set<ZKPropertyType> const loaderOnly{kPropertyType_DevString, kPropertyType_DevPropertyMap};
    std::set<ZKPropertyType> const saverOnly{kPropertyType_PropertyMapOperator};
    int loaders = 0;
    int savers = 0;
    for (ZKPropertyType type : allTypes())
    {
        bool const hasLoader = mLoaders.findLoader(type) != nullptr;
        bool const hasSaver = mSaver.getSaver(type) != nullptr;
        loaders += hasLoader;
        savers += hasSaver;
        // A type outside both sets must have a loader and a saver or neither, so a type registered
        // on one side only fails here by its value.
        if (loaderOnly.contains(type))
        {
            EXPECT_TRUE(hasLoader && !hasSaver) << type;
        }
        else if (saverOnly.contains(type))
        {
            EXPECT_TRUE(!hasLoader && hasSaver) << type;
        }
        else
        {
            EXPECT_EQ(hasLoader, hasSaver) << type;
        }
    }
    // The two totals follow from the sets: 35 types have both, plus 2 with only a loader gives 37,
    // plus 1 with only a saver gives 36. A new type changes these numbers together.
    EXPECT_EQ(loaders, 37);
    EXPECT_EQ(savers, 36);
    // The registrars leave these without a loader. None of them is in the two sets, so the loop
    // above has already shown that they have no saver either.
    for (ZKPropertyType type :
         {kPropertyType_EntityOperator, kPropertyType_EntityOperatorList, kPropertyType_Interactable,
          kPropertyType_XMLRef, kPropertyType_eTextureStream, kPropertyType_Unknown})
    {
        EXPECT_EQ(mLoaders.findLoader(type), nullptr) << type;
    }
    // The saver is its own entry for property maps, and the static pointer in the message class
    // must be the very loader held in the registry. Both checks compare addresses, so an equal but
    // separate object fails.
    EXPECT_EQ(mSaver.getSaver(kPropertyType_propertymap), &mSaver);
    EXPECT_EQ(ZKPropertyMapMessage::sPropertyMapLoaderXML, mLoaders.findLoader(kPropertyType_propertymap));
}

TEST_F(BasicTypesRegistrarXMLTest, RegisteringATypeAgainDestroysTheEarlierLoader)
{
    int destroyed = 0;
    // The registry takes over the probe. This call replaces the registrar's int loader, which the
    // counter does not see.
    mLoaders.registerLoader(kPropertyType_int, new ProbeLoader(destroyed));
    EXPECT_EQ(held<int>(load("<Property name=\"N\" type=\"int\" val=\"1\"/>")), 99);
    mLoaders.registerLoader(kPropertyType_int, new ProbeLoader(destroyed));
    EXPECT_EQ(destroyed, 1);
    // Registering the engine's loaders again replaces the second probe, and val="1" is read as 1
    // once more.
    mLoaderRegistrar.Register();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(held<int>(load("<Property name=\"N\" type=\"int\" val=\"1\"/>")), 1);
}
} // namespace
