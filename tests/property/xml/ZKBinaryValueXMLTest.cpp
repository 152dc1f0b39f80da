// Raw property values inside XML property files: payloads of name, zero byte and value bytes.
#include "property/xml/PropertyXMLTestSupport.h"

#include "core/string/ZKUnicodeStringToken.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "property/xml/IZKPropertyLoaderBinary.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarBinary.h"
#include "property/xml/ZKBasicTypesSaverRegistrarBinaryAsXML.h"
#include "property/xml/ZKPropertyLoaderBinaryTextureStream.h"
#include "property/xml/ZKPropertySaverBinaryAsXML.h"
#include "property/xml/ZKPropertySaverBinaryTextureStream.h"
#include "resource/ZKNullByteSwizzler.h"

namespace
{
using Bytes = std::string;

// Drives the raw format from both sides: payload() gives the bytes a saver writes and load() feeds
// bytes to a loader, so a test can pin the exact bytes as well as the round trip. The errors of
// both directions end up in mErrors, which most tests check at their end.
class BinaryValueXMLTest : public PropertyXMLTest
{
protected:
    BinaryValueXMLTest()
    {
        // Both registrars are temporaries that are gone at the end of their statement, so the
        // registration happens within it and the registered objects do not depend on the
        // registrar.
        ZKBasicTypesLoaderRegistrarBinary{mBinaryLoaders};
        ZKBasicTypesSaverRegistrarBinaryAsXML{mSaver};
        mDevice.set(&mTextures);
        // Texture streams are registered by hand because they need the device, the swizzler or
        // both, which the registrars are not given.
        mBinaryLoaders.registerLoader(kPropertyType_eTextureStream,
                                      new ZKPropertyLoaderBinaryTextureStream(mDevice, mSwizzler, mErrors));
        mSaver.addPropertySaver(
            kPropertyType_eTextureStream,
            new ZKPropertySaverBinaryAsXML(new ZKPropertySaverBinaryTextureStream(mSwizzler), mErrors));
    }

    // The payload the saver of type writes for the value under key ("" for a vector element).
    Bytes payload(char const* key, ZKPropertyType type, ZKPropertyValue const& value)
    {
        // The unique_ptr frees the node, which the saver hands over to its caller.
        std::unique_ptr<ZKUXMLNode> const node(
            mSaver.saveSingleProperty(ZKPropertyKey(ZKStringToken(key)), type, value, nullptr));
        EXPECT_EQ(node->getType(), ZKUXMLNode::BINARY_DATA);
        auto const& data = static_cast<ZKUXMLBinaryData const&>(*node);
        // A refused value comes back as a node without data. It becomes an empty string here,
        // without a string being built from the node's data pointer.
        return data.getSize() == 0 ? Bytes()
                                   : Bytes(reinterpret_cast<char const*>(data.getData()), data.getSize());
    }
    // The value a raw node of that payload loads as, with its key and type; null for none.
    std::unique_ptr<ZKPropertyValue> load(Bytes const& bytes, ZKPropertyType* type = nullptr,
                                          ZKPropertyKey* key = nullptr)
    {
        ZKUXMLBinaryData node;
        node.setData(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size());
        // getLoader() reads the name at the front of the payload, picks the loader by it and fills
        // in type and key where they are given. Without a loader, loadProperty() is skipped and
        // the result is null, which is what the damaged payloads expect.
        IZKPropertyLoaderXML* const loader = mLoaders.getLoader(node, type, key);
        return std::unique_ptr<ZKPropertyValue>(
            loader != nullptr ? loader->loadProperty(node, kAllocBucketGeneral) : nullptr);
    }
    ZKURefCountedPtr<IZKRTexture> texture(unsigned int width, unsigned int height,
                                          std::vector<unsigned char> rgba,
                                          eRALSurfaceFormat format = kRALSurfaceFormat_RGBA8)
    {
        // The raw pointer turns into a counted one on return, so the caller holds the texture. The
        // texels are four bytes a pixel, while a saved stream has three.
        auto* const made = new FakeTexture(ZKUResourceName(u"t"), width, height, format);
        made->texels = std::move(rgba);
        return made;
    }

    ZKNullByteSwizzler mSwizzler;
    FakeTextureFactory mTextures;
    ZKPointerHandle<IZKRTextureFactory> mDevice;
};

TEST_F(BinaryValueXMLTest, ValuesAreSavedAsNameZeroAndBytesAndLoadBack)
{
    declare("Count", kPropertyType_int);
    declare("Title", kPropertyType_unicodestring);
    declare("Label", kPropertyType_unicodestringtoken);
    std::unique_ptr<ZKPropertyValue> const one(makeValue(1));
    std::unique_ptr<ZKPropertyValue> const negative(makeValue(-2));
    std::unique_ptr<ZKPropertyValue> const empty(makeValue(ZKUnicodeString(u"")));
    std::unique_ptr<ZKPropertyValue> const hi(makeValue(ZKUnicodeString(u"Hi\u00e9")));
    std::unique_ptr<ZKPropertyValue> const token(makeValue(ZKUnicodeStringToken(u"Hi")));

    // The lengths are given because the literals hold zero bytes, at which a plain C string would
    // end. Here 5 letters, the zero and a 4-byte int with its high byte first make 10.
    EXPECT_EQ(payload("Count", kPropertyType_int, *one), Bytes("Count\0\0\0\0\1", 10));
    // -2 is FF FF FF FE in two's complement, again high byte first.
    EXPECT_EQ(payload("Count", kPropertyType_int, *negative), Bytes("Count\0\xFF\xFF\xFF\xFE", 10));
    EXPECT_EQ(payload("Title", kPropertyType_unicodestring, *empty), Bytes("Title\0", 6));
    // Strings are written as 16-bit units, high byte first, without a terminator or a length: 5
    // letters, the zero and 3 units of 2 bytes make 12. The reader has to take the length from the
    // size of the payload, so an empty string is just the name and its zero.
    EXPECT_EQ(payload("Title", kPropertyType_unicodestring, *hi), Bytes("Title\0\0H\0i\0\xE9", 12));
    EXPECT_EQ(payload("Label", kPropertyType_unicodestringtoken, *token), Bytes("Label\0\0H\0i", 10));

    // Starts as a type that is not expected, so a loader lookup that leaves it untouched is
    // noticed.
    ZKPropertyType type = kPropertyType_bool;
    ZKPropertyKey key;
    EXPECT_EQ(load(Bytes("Count\0\0\0\0\1", 10), &type, &key)->get<int>(), 1);
    EXPECT_EQ(type, kPropertyType_int);
    EXPECT_EQ(key.getToken().getStr(), "Count");
    EXPECT_EQ(load(Bytes("Count\0\xFF\xFF\xFF\xFE", 10))->get<int>(), -2);
    // No bytes after the zero is a valid empty string and not a damaged payload.
    EXPECT_EQ(load(Bytes("Title\0", 6))->get<ZKUnicodeString>(), ZKUnicodeString(u""));
    EXPECT_EQ(load(Bytes("Title\0\0H\0i\0\xE9", 12))->get<ZKUnicodeString>(), ZKUnicodeString(u"Hi\u00e9"));
    EXPECT_EQ(load(Bytes("Label\0\0H\0i", 10))->get<ZKUnicodeStringToken>(), ZKUnicodeStringToken(u"Hi"));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(BinaryValueXMLTest, PayloadsWithoutADeclaredKeyAreTypedByTheirName)
{
    std::unique_ptr<ZKPropertyValue> const text(makeValue(ZKUnicodeString(u"a")));
    // A vector element has no key, so the saver puts the type's name in its place: 13 letters, the
    // zero and one 16-bit unit make 16 bytes.
    Bytes const element = payload("", kPropertyType_unicodestring, *text);
    EXPECT_EQ(element, Bytes("unicodestring\0\0a", 16)) << "vector elements are named after their type";
    ZKPropertyType type = kPropertyType_bool;
    // No key called "unicodestring" is declared, so the name is tried as a type name next. That is
    // a normal case and leaves no report.
    EXPECT_EQ(load(element, &type)->get<ZKUnicodeString>(), ZKUnicodeString(u"a"));
    EXPECT_EQ(type, kPropertyType_unicodestring);
    EXPECT_TRUE(mErrors.reports.empty());

    // A name that is neither a declared key nor a type falls back to int. The value is still
    // loaded, so the report is the only sign that the type was assumed.
    EXPECT_EQ(load(Bytes("Mystery\0\0\0\0\7", 12), &type)->get<int>(), 7) << "neither key nor type: int";
    EXPECT_EQ(type, kPropertyType_int);
    EXPECT_EQ(mErrors.reports,
              std::vector<std::string>{"Unknown property type \"Mystery\"; read as \"int\"."});
}

// One row of the table below. The report is the exact and only message expected, and what names
// the row when a check fails.
struct DamagedCase
{
    char const* what;
    Bytes payload;
    char const* report;
};

TEST_F(BinaryValueXMLTest, DamagedPayloadsGiveNoValueAndAreReported)
{
    // The keys must be declared first. Otherwise these names would be taken as unknown types and
    // read as int, and the rows would fail for another reason than the one they describe.
    declare("Count", kPropertyType_int);
    declare("Title", kPropertyType_unicodestring);
    declare("Pixels", kPropertyType_eTextureStream);
    declare("Flag", kPropertyType_bool);
    // The sizes sit just off a valid one: 3 bytes for a 4-byte int, 3 bytes for 16-bit units, 7 of
    // the 12 header bytes, and 5 texel bytes where 2 x 1 pixels need 6. In the wrapping row, width
    // and height are both FFFFFFFF, whose product in 32 bits is 1, so the 3 texel bytes present
    // would pass a check done in 32 bits. The 600-letter name does have its zero, but is longer
    // than a name may be.
    DamagedCase const cases[] = {
        {"no zero after the name", Bytes("Count"), "Raw property data without a name ended by a zero byte."},
        {"empty payload", Bytes(), "Raw property data without a name ended by a zero byte."},
        {"over-long name", Bytes(600, 'n') + Bytes("\0\0\0\0\1", 5),
         "Raw property data without a name ended by a zero byte."},
        {"int of 3 bytes", Bytes("Count\0\0\0\1", 9), "Raw data of property 'Count' is malformed."},
        {"odd wide string", Bytes("Title\0\0a\0", 9), "Raw data of property 'Title' is malformed."},
        {"texture header cut", Bytes("Pixels\0\xAB\xFD\0\1\0\0\0\1", 14),
         "Raw data of property 'Pixels' is malformed."},
        {"texels cut", Bytes("Pixels\0\xAB\xFD\0\1\0\0\0\2\0\0\0\1\xFF\0\0\x7F\x7F", 24),
         "Raw data of property 'Pixels' is malformed."},
        {"texel count wraps", Bytes("Pixels\0\xAB\xFD\0\1\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\1\2\3", 22),
         "Raw data of property 'Pixels' is malformed."},
        {"type without raw loader", Bytes("Flag\0\1", 6),
         "No property loader found for property type 'bool'."},
    };
    for (DamagedCase const& c : cases)
    {
        // Reports pile up in the fixture, so they are emptied to tie the one message to its own
        // row.
        mErrors.reports.clear();
        EXPECT_EQ(load(c.payload), nullptr) << c.what;
        EXPECT_EQ(mErrors.reports, std::vector<std::string>{c.report}) << c.what;
    }
}

TEST_F(BinaryValueXMLTest, PayloadsHoldingTheCDATAEndAreRefused)
{
    declare("Count", kPropertyType_int);
    declare("Odd]]>", kPropertyType_int);
    // Written high byte first this int is 5D 5D 3E 00, which is "]]>" and a zero. Inside a CDATA
    // section those three characters would end the section early, and the rest of the payload
    // would be read as XML.
    std::unique_ptr<ZKPropertyValue> const closing(makeValue(0x5D5D3E00));
    std::unique_ptr<ZKPropertyValue> const one(makeValue(1));

    // The saver still returns a node, but an empty one, so payload() gives no bytes. The second
    // case has the sequence in the name instead of the value, so the check has to cover the whole
    // payload.
    EXPECT_EQ(payload("Count", kPropertyType_int, *closing), Bytes());
    EXPECT_EQ(payload("Odd]]>", kPropertyType_int, *one), Bytes());
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "Raw data of property 'Count' holds \"]]>\" and cannot be saved in XML.",
                  "Raw data of property 'Odd]]>' holds \"]]>\" and cannot be saved in XML."}));
}

TEST_F(BinaryValueXMLTest, TexturesTravelAsTextureStreams)
{
    ZKURefCountedPtr<IZKRTexture> const pixels = texture(2, 1, std::vector<unsigned char>(8));
    // The texels stay zero and only the colours are set, so the expected stream shows that the
    // saver gets its bytes from the colours the texture hands out.
    static_cast<FakeTexture*>(pixels.get())->colours = {ZKUColor::kRed, ZKUColor(0.5f, 0.5f, 0.5f, 1.0f)};
    std::unique_ptr<ZKPropertyValue> const value(makeValue(pixels));
    // The stream is AB FD, a 2-byte version, width and height in 4 bytes each, high byte first,
    // then three bytes a pixel without alpha: 12 + 2 x 3 = 18. The grey is 0.5 x 255 = 127.5, cut
    // to 7F.
    Bytes const stream("\xAB\xFD\0\1\0\0\0\2\0\0\0\1\xFF\0\0\x7F\x7F\x7F", 18);
    Bytes const saved = payload("", kPropertyType_eTextureStream, *value);
    EXPECT_EQ(saved, Bytes("eTextureStream\0", 15) + stream);

    std::unique_ptr<ZKPropertyValue> const loaded = load(saved);
    ASSERT_NE(loaded, nullptr);
    auto const* const made =
        dynamic_cast<FakeTexture const*>(loaded->get<ZKURefCountedPtr<IZKRTexture>>().get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getRalInfo().width, 2u);
    // The stream has no alpha, so the loader fills in 255 for both pixels.
    EXPECT_EQ(made->texels, (std::vector<unsigned char>{255, 0, 0, 255, 127, 127, 127, 255}));

    ZKURefCountedPtr<IZKRTexture> const bright = texture(1, 1, std::vector<unsigned char>(4));
    static_cast<FakeTexture*>(bright.get())->colours = {ZKUColor(1.5f, -0.25f, 0.999f, 0.0f)};
    std::unique_ptr<ZKPropertyValue> const outOfRange(makeValue(bright));
    // Skips the 15 bytes of name and zero and the 12 of the header. 1.5 is clamped to FF and -0.25
    // to 0, and 0.999 x 255 = 254.7 is cut to FE, where rounding would give FF.
    EXPECT_EQ(payload("", kPropertyType_eTextureStream, *outOfRange).substr(15 + 12), Bytes("\xFF\0\xFE", 3))
        << "channels clamped, then truncated";

    Bytes version2 = saved;
    // Offset 15 + 3 is the low byte of the version, behind the name and the two magic bytes.
    version2[15 + 3] = 2;
    EXPECT_NE(load(version2)->get<ZKURefCountedPtr<IZKRTexture>>(), nullptr)
        << "the version is not looked at";
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(BinaryValueXMLTest, TextureStreamsWithoutATextureAreEmptyValues)
{
    // A texture in a format the saver does not write is treated like no texture: the name and its
    // zero are saved with nothing behind them, and nothing is reported.
    ZKURefCountedPtr<IZKRTexture> const other =
        texture(1, 1, {1, 2, 3, 4}, static_cast<eRALSurfaceFormat>(3));
    std::unique_ptr<ZKPropertyValue> const otherFormat(makeValue(other));
    std::unique_ptr<ZKPropertyValue> const none(makeValue(ZKURefCountedPtr<IZKRTexture>()));
    EXPECT_EQ(payload("", kPropertyType_eTextureStream, *otherFormat), Bytes("eTextureStream\0", 15));
    EXPECT_EQ(payload("", kPropertyType_eTextureStream, *none), Bytes("eTextureStream\0", 15));

    Bytes const name("eTextureStream\0", 15);
    // The second stream is a complete 1 x 1 texture apart from its second magic byte. The third is
    // 65 pixels wide and brings all of its 65 x 3 texel bytes, so it passes the size checks and
    // fails only at the factory.
    for (Bytes const& stream : {Bytes(), Bytes("\xAB\xFE\0\1\0\0\0\1\0\0\0\1\1\2\3", 15),
                                Bytes("\xAB\xFD\0\1\0\0\0\x41\0\0\0\1", 12) + Bytes(65 * 3, 'x')})
    {
        std::unique_ptr<ZKPropertyValue> const loaded = load(name + stream);
        // Unlike a damaged payload, which gives no value at all, these give a value that holds a
        // null texture, and there is no report.
        ASSERT_NE(loaded, nullptr) << "empty, another magic, or a texture the factory does not make";
        EXPECT_EQ(loaded->get<ZKURefCountedPtr<IZKRTexture>>(), nullptr);
    }
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(BinaryValueXMLTest, ATextureThatCannotBeLockedIsSavedBlack)
{
    // The texels are 9 and not 0, so the black bytes below cannot have come from the texture. The
    // header keeps the size of 1 x 1: 15 + 12 + 3 = 30 bytes.
    ZKURefCountedPtr<IZKRTexture> const pixels = texture(1, 1, {9, 9, 9, 255});
    static_cast<FakeTexture*>(pixels.get())->lockFails = true;
    std::unique_ptr<ZKPropertyValue> const value(makeValue(pixels));
    EXPECT_EQ(payload("", kPropertyType_eTextureStream, *value),
              Bytes("eTextureStream\0\xAB\xFD\0\1\0\0\0\1\0\0\0\1\0\0\0", 30));
}

TEST_F(BinaryValueXMLTest, RawValuesSurviveAFileRoundTrip)
{
    declare("Count", kPropertyType_int);
    declare("Title", kPropertyType_unicodestring);
    declare("Pixels", kPropertyType_eTextureStream);
    declare("Size", kPropertyType_float);
    ZKURefCountedPtr<IZKPropertyMap> const map(
        mMapFactory.createPropertyMap(ZKUResourceName(u"m"), kAllocBucketGeneral));
    // 256 is 00 00 01 00, so the payload has zero bytes in its middle and at its very end, just
    // before the CDATA section closes.
    map->addProperty(ZKPropertyKey(ZKStringToken("Count")), makeValue(256));
    map->addProperty(ZKPropertyKey(ZKStringToken("Title")), makeValue(ZKUnicodeString(u"Zoo")));
    map->addProperty(ZKPropertyKey(ZKStringToken("Pixels")), makeValue(texture(1, 1, {0, 255, 0, 255})));
    map->addProperty(ZKPropertyKey(ZKStringToken("Size")), makeValue(2.5f));

    std::string const text = saveText(map);
    // The search string is built with its length, 9 + 5 + 1 + 4 + 3 = 22, since it holds zero
    // bytes. The text has to be a std::string for the same reason.
    EXPECT_NE(text.find(std::string("<![CDATA[Count\0\0\0\1\0]]>", 22)), std::string::npos);
    ZKURefCountedPtr<IZKPropertyMap> const loaded = loadText(text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)[ZKPropertyKey(ZKStringToken("Count"))].get<int>(), 256);
    EXPECT_EQ((*loaded)[ZKPropertyKey(ZKStringToken("Title"))].get<ZKUnicodeString>(),
              ZKUnicodeString(u"Zoo"));
    EXPECT_EQ((*loaded)[ZKPropertyKey(ZKStringToken("Size"))].get<float>(), 2.5f);
    auto const* const pixels = dynamic_cast<FakeTexture const*>(
        (*loaded)[ZKPropertyKey(ZKStringToken("Pixels"))].get<ZKURefCountedPtr<IZKRTexture>>().get());
    ASSERT_NE(pixels, nullptr);
    // The texture went in with an alpha of 255, the value the loader fills in. Another alpha would
    // not survive, as the stream does not carry it.
    EXPECT_EQ(pixels->texels, (std::vector<unsigned char>{0, 255, 0, 255}));
    EXPECT_TRUE(mErrors.reports.empty());
}

// Counts its instances, so that replacing it shows.
class CountedLoader : public IZKPropertyLoaderBinary
{
public:
    explicit CountedLoader(int value) : mValue(value) { ++sLive; }
    ~CountedLoader() override { --sLive; }
    ZKPropertyValue* loadProperty(void const*, unsigned long, eAllocBucket bucket) override
    {
        return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, mValue);
    }

    // Shared by the instances, so it shows whether the registry has destroyed the loader it
    // replaced. It only works as a count because this one test alone creates them.
    static inline int sLive = 0;

private:
    int mValue;
};

TEST_F(BinaryValueXMLTest, ASecondLoaderForATypeReplacesTheFirst)
{
    mBinaryLoaders.registerLoader(kPropertyType_int, new CountedLoader(1));
    mBinaryLoaders.registerLoader(kPropertyType_int, new CountedLoader(2));
    // The first loader is gone as soon as the second is registered, and not only when the registry
    // itself goes.
    EXPECT_EQ(CountedLoader::sLive, 1);
    // "int" is no declared key, so the name is taken as the type. No value bytes follow, which
    // does not matter here because this loader ignores them and returns its own number.
    EXPECT_EQ(load(Bytes("int\0", 4))->get<int>(), 2);
}
} // namespace
