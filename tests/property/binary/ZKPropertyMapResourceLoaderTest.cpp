// Property-map files loaded as resources, in either form.
#include "property/xml/PropertyXMLTestSupport.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/file/ZKAInMemoryByteStream.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "property/xml/ZKPropertyMapResourceLoader.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"

namespace
{
// Building nothing is deliberate: create gives null for every name, so a resource that load
// returns cannot have come from this factory.
class NoResources : public IZKUResourceFactory
{
public:
    ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const&, eAllocBucket) override { return nullptr; }
};

// Feeds bytes in memory through the resource loader, with the XML loaders and a binary loader both
// behind mMaster.
class PropertyMapResourceLoaderTest : public PropertyXMLTest
{
protected:
    PropertyMapResourceLoaderTest()
    {
        // The binary bytes used below name Count without spelling out a type, while the XML states
        // type="int" itself.
        declare("Count", kPropertyType_int);
        ZKSerializableTypeRegistrar().registerSerializableTypes(mSerializableTypes);
        // Registration waits for the constructor body because the pieces form a loop:
        // mPropertyDeserializer is built on mDeserializers, which is then filled using
        // mPropertyDeserializer.
        ZKPropertyValueDeserializerRegistrar(mPropertyDeserializer).registerDeserializers(mDeserializers);
    }

    // The resource that a file of those bytes loads as.
    ZKURefCountedConstPtr<IZKUResource> load(std::string bytes)
    {
        // bytes is taken by value, which gives the stream a writable buffer of its own. Both are
        // gone when load returns, so the tests read the resource after its source has disappeared.
        ZKAInMemoryByteStream file(reinterpret_cast<unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size()));
        NoResources factory;
        return mResourceLoader.load(ZKUResourceName(u"Config/Zoo.pmp"), file, factory, mResources,
                                    kAllocBucketGeneral);
    }
    static int count(ZKURefCountedConstPtr<IZKUResource> const& resource)
    {
        // The cast gives null for a null resource as well as for one that is not a property map,
        // so -1 means "no usable map" and stays distinct from the 7 and 9 the tests store.
        auto const* const map = dynamic_cast<IZKPropertyMap const*>(resource.get());
        return map != nullptr ? (*map)[ZKPropertyKey(ZKStringToken("Count"))].get<int>() : -1;
    }

    // Members are built in declaration order and each takes earlier ones, so this order must be
    // kept.
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> mSerializableTypes{
        ZKSerializableType::Invalid};
    ZKPropertyTypeToDeserializationObjectMapper mDeserializers{mSerializableTypes};
    ZKPropertyDeserializer mPropertyDeserializer{mKeyTypes, mDeserializers, mErrors};
    ZKUPropertyMapLoaderMaster mMaster{mLoaders,
                                       new ZKPropertyMapLoaderBinary(mKeyTypes, mDeserializers, mErrors)};
    ZKPropertyMapResourceLoader mResourceLoader{mMaster, kAllocBucketGeneral};
};

TEST_F(PropertyMapResourceLoaderTest, KnowsItsExtensionsAndOpensFilesAsText)
{
    // Stops the test here on a wrong size, since the next lines index both entries.
    ASSERT_EQ(mResourceLoader.getSupportedExtensions().size(), 2u);
    EXPECT_EQ(mResourceLoader.getSupportedExtensions()[0], ZKUnicodeString(u"pmp"));
    EXPECT_EQ(mResourceLoader.getSupportedExtensions()[1], ZKUnicodeString(u"dsc"));
    EXPECT_EQ(mResourceLoader.getOpenMode(), ZKUFileMode::kOpenText);
}

TEST_F(PropertyMapResourceLoaderTest, FilesLoadInEitherFormUnderTheirName)
{
    // The length is passed because the text holds zero bytes and would otherwise end after
    // ZKBINARY. It adds up as 8 + 4 + 4 + 5 + 4 = 25; the four bytes before Count hold its length,
    // 5, and the last four hold the value 7, high byte first.
    ZKURefCountedConstPtr<IZKUResource> const binary =
        load(std::string("ZKBINARY\0\0\0\1\0\0\0\5Count\0\0\0\7", 25));
    EXPECT_EQ(count(binary), 7);
    // count copes with null, but the name check dereferences the resource.
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->getResourceName(), ZKUResourceName(u"Config/Zoo.pmp"));

    ZKURefCountedConstPtr<IZKUResource> const xml =
        load("<Property type=\"propertymap\"><Property name=\"Count\" type=\"int\" val=\"9\"/></Property>");
    EXPECT_EQ(count(xml), 9);
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->getResourceName(), ZKUResourceName(u"Config/Zoo.pmp"));
}

TEST_F(PropertyMapResourceLoaderTest, FilesThatNoFormReadsGiveNoResource)
{
    // Nothing at all, text that is neither XML nor marked ZKBINARY, and a binary start that breaks
    // off after 12 bytes.
    for (std::string const& bytes :
         {std::string(), std::string("not a map"), std::string("ZKBINARY\0\0\0\5", 12)})
    {
        EXPECT_FALSE(load(bytes)) << bytes;
    }
}
} // namespace
