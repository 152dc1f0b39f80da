// Property maps read from and written to XML: the map loader and saver, the file serializers and
// the masters that choose the form.
#include "property/xml/PropertyXMLTestSupport.h"

#include "core/xml/ZKUXMLElement.h"
#include "property/binary/IZKUPropertyMapLoadSerializer.h"
#include "property/binary/IZKUPropertyMapSaveSerializer.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/xml/ZKPropertyLoaderXMLNoOp.h"
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"
#include "property/xml/ZKUPropertyMapSaverMaster.h"
#include "resource/ZKAStreamReader.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using Reports = std::vector<std::string>;

// Runs whole property maps through their XML form: text is loaded into a map, a map is saved to
// text, and the fixture's fakes stand in for resources, files and error reporting. Most load tests
// wrap property elements in a root with mapFile(), pass them to loadText(), then check both the
// map and the reports, since one bad property must not cost the others. The later tests turn to
// file sizes and short reads, blocks inside a stream, the choice between binary and XML, and
// nested maps saved as references to files of their own.
bool textContains(std::string const& text, std::string const& part)
{
    return text.find(part) != std::string::npos;
}

// The properties go in as raw XML, so a caller must escape special characters itself. No line
// breaks are added, which lets the round trip test compare its flattened output with this text.
std::string mapFile(std::string const& properties)
{
    return "<Property type=\"propertymap\">" + properties + "</Property>";
}

class PropertyMapXMLTest : public PropertyXMLTest
{
};

TEST_F(PropertyMapXMLTest, EveryElementWithATypeIsAProperty)
{
    // The tag name does not matter: "Animal" loads like "Property" because it has a "type".
    auto const map = loadText(mapFile("<Property name=\"Size\" type=\"int\" val=\"3\"/>"
                                      "<Animal name=\"Colour\" type=\"string\" val=\"red\"/>"
                                      "<Property type=\"float\" val=\"1.5\"/>"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->size(), 3u);
    EXPECT_EQ(map->getInt(ZKPropertyKey(ZKStringToken("Size"))), 3);
    EXPECT_TRUE(map->getString(ZKPropertyKey(ZKStringToken("Colour"))) == "red");
    // The third element has no name, so its value is stored under the default key instead of being
    // dropped.
    EXPECT_EQ(map->getFloat(ZKPropertyKey()), 1.5f);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(PropertyMapXMLTest, DuplicateKeysAreReportedAndTheLaterValueKept)
{
    // The second "Size" replaces the first, 3 becoming 4, and the load goes on after the report.
    auto const map = loadText(mapFile("<Property name=\"Size\" type=\"int\" val=\"3\"/>"
                                      "<Property name=\"Size\" type=\"int\" val=\"4\"/>"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getInt(ZKPropertyKey(ZKStringToken("Size"))), 4);
    EXPECT_EQ(mErrors.reports, Reports({"Duplicate key 'Size' found loading from XML!"}));
}

// Keys listed against their intern order, with duplicates and a bad property between them: the map
// holds its entries in intern order, every key finds its latest value, and the reports come in
// file order.
TEST_F(PropertyMapXMLTest, KeysOutOfInternOrderLandInOrderWithReportsInFileOrder)
{
    // The names are interned in ascending order before the file is loaded. Without this the load
    // itself would intern them in file order, and there would be nothing out of order to sort.
    std::vector<ZKStringToken> keys;
    for (int i = 0; i < 40; ++i)
    {
        keys.emplace_back(("OrderKey" + std::to_string(i)).c_str());
    }
    std::string properties;
    for (int i = 39; i >= 0; --i)
    {
        properties += "<Property name=\"OrderKey" + std::to_string(i) + "\" type=\"int\" val=\"" +
                      std::to_string(i) + "\"/>";
        // By now keys 39 to 20 have been listed. OrderKey30 is therefore a duplicate at once,
        // while this OrderKey5 is the first of its name, and it is the loop's own OrderKey5
        // further down that gets reported.
        if (i == 20)
        {
            properties += "<Property name=\"OrderKey30\" type=\"int\" val=\"300\"/>"
                          "<Property name=\"Broken\" val=\"1\"/>"
                          "<Property name=\"OrderKey5\" type=\"int\" val=\"50\"/>";
        }
    }
    // The third OrderKey5, after 50 and 5, so the map must end up with 500 and a second report for
    // this key.
    properties += "<Property name=\"OrderKey5\" type=\"int\" val=\"500\"/>";
    auto const map = loadText(mapFile(properties));
    ASSERT_TRUE(map);

    // Lookups by key cannot show the order of the entries, so a visitor records the keys as the
    // map walks them.
    struct KeyRecorder : IZKPropertyVisitor
    {
        void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const&) override
        {
            seen.push_back(key);
        }
        std::vector<ZKPropertyKey> seen;
    } recorder;
    map->acceptPropertyVisitor(recorder);
    // The file has 43 properties with a type but 40 distinct keys. The ASSERT also guards the
    // indexing of seen below.
    ASSERT_EQ(recorder.seen.size(), keys.size());
    for (int i = 0; i < 40; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(recorder.seen[i] == ZKPropertyKey(keys[i]));
        EXPECT_EQ(map->getInt(ZKPropertyKey(keys[i])), i == 30 ? 300 : i == 5 ? 500 : i);
    }
    // File order: the extra OrderKey30, the property without a type, the OrderKey5 from the loop,
    // then the one at the end. Reporting duplicates only after sorting would break this order.
    EXPECT_EQ(mErrors.reports,
              Reports({"Duplicate key 'OrderKey30' found loading from XML!", "Property missing 'type' attribute",
                       "Duplicate key 'OrderKey5' found loading from XML!",
                       "Duplicate key 'OrderKey5' found loading from XML!"}));
}

TEST_F(PropertyMapXMLTest, PropertiesThatCannotBeLoadedAreReportedAndSkipped)
{
    auto const map = loadText(mapFile("<Property name=\"NoType\" val=\"1\"/>"
                                      "<Property name=\"EmptyType\" type=\"\" val=\"1\"/>"
                                      "<Property name=\"NoLoader\" type=\"Message\"/>"
                                      "<Property name=\"Twisted\" type=\"ZKUTransform\" val=\"1 2 3\"/>"
                                      "<Property name=\"Note\" type=\"DevString\" val=\"todo\"/>"
                                      "<Property name=\"Kept\" type=\"bool\" val=\"true\"/>"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->size(), 1u);
    EXPECT_TRUE(map->getBool(ZKPropertyKey(ZKStringToken("Kept"))));
    // Five properties are skipped but three are reported. An empty type counts as a missing one,
    // and "Message" has no loader; the transform with three numbers and the developer string have
    // loaders that return null, which is passed over silently.
    EXPECT_EQ(mErrors.reports,
              Reports({"Property missing 'type' attribute", "Property missing 'type' attribute",
                       "No property loader found for property type 'Message'."}));
}

TEST_F(PropertyMapXMLTest, UnknownTypeNamesAreReportedAndReadAsInt)
{
    // An unknown type name falls back to int, so "7" is still read as 7 and the mistake shows up
    // in the report alone.
    auto const map = loadText(mapFile("<Property name=\"Size\" type=\"integer\" val=\"7\"/>"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getInt(ZKPropertyKey(ZKStringToken("Size"))), 7);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_TRUE(textContains(mErrors.reports[0], "integer"));
}

TEST_F(PropertyMapXMLTest, OverLongNamesAreRefused)
{
    // Used once as a name and once as a type. Either one costs its property and gives one report,
    // so the map stays empty but still exists.
    std::string const longName(600, 'k');
    auto const map = loadText(mapFile("<Property name=\"" + longName + "\" type=\"int\" val=\"1\"/>" +
                                      "<Property name=\"Size\" type=\"" + longName + "\" val=\"1\"/>"));
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->empty());
    EXPECT_EQ(mErrors.reports.size(), 2u);
}

TEST_F(PropertyMapXMLTest, NestedMapsLoadAsPropertyMaps)
{
    auto const map = loadText(mapFile("<Property name=\"Inner\" type=\"propertymap\">"
                                      "<Property name=\"On\" type=\"bool\" val=\"1\"/></Property>"));
    ASSERT_TRUE(map);
    // The inner map is a value of the outer one, so its "On" key is looked up there and not in the
    // outer map.
    auto const inner = map->getPropertyMap(ZKPropertyKey(ZKStringToken("Inner")));
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->getBool(ZKPropertyKey(ZKStringToken("On"))));
}

TEST_F(PropertyMapXMLTest, XMLReferencesLoadTheNamedFileAndRecordItsName)
{
    // The fake resources are keyed by the name as it stands in "val", without an extension.
    // "Wings" is left out, so that reference has no file to load.
    mResources.xmlFiles[u"Legs"] = mapFile("<Property name=\"Count\" type=\"int\" val=\"4\"/>");
    mResources.xmlFiles[u"Tail"] = mapFile("<Property name=\"Count\" type=\"int\" val=\"1\"/>");
    auto const map = loadText(mapFile("<Property name=\"Legs\" type=\"XMLRef\" val=\"Legs\"/>"
                                      "<Property name=\"Tail\" type=\"XMLRef\" val=\"Tail\"/>"
                                      "<Property name=\"Wings\" type=\"XMLRef\" val=\"Wings\"/>"));
    ASSERT_TRUE(map);
    auto const legs = map->getPropertyMap(ZKPropertyKey(ZKStringToken("Legs")));
    ASSERT_TRUE(legs);
    EXPECT_EQ(legs->getInt(ZKPropertyKey(ZKStringToken("Count"))), 4);
    EXPECT_TRUE(map->getPropertyMap(ZKPropertyKey(ZKStringToken("Tail"))));
    EXPECT_FALSE(map->getPropertyMap(ZKPropertyKey(ZKStringToken("Wings"))));
    // The file name is kept under one key of the outer map, so "Tail" has replaced "Legs". "Wings"
    // comes last but failed to load and leaves the name alone.
    EXPECT_TRUE(map->getUnicodeString(kXMLRefFileNameToken) == u"Tail");
}

TEST_F(PropertyMapXMLTest, XMLReferencesThatLeadBackAreReportedInsteadOfLoadedForever)
{
    // Two kinds of loop: a file that refers to itself, and two files that refer to each other.
    mResources.xmlFiles[u"Self"] = mapFile("<Property name=\"Again\" type=\"XMLRef\" val=\"Self\"/>");
    mResources.xmlFiles[u"Ping"] = mapFile("<Property name=\"Next\" type=\"XMLRef\" val=\"Pong\"/>");
    mResources.xmlFiles[u"Pong"] = mapFile("<Property name=\"Next\" type=\"XMLRef\" val=\"Ping\"/>");
    auto const map = loadText(mapFile("<Property name=\"Self\" type=\"XMLRef\" val=\"Self\"/>"
                                      "<Property name=\"Ping\" type=\"XMLRef\" val=\"Ping\"/>"));
    ASSERT_TRUE(map);
    auto const self = map->getPropertyMap(ZKPropertyKey(ZKStringToken("Self")));
    ASSERT_TRUE(self);
    // The file is loaded once, and the reference back to it inside is refused. For the other pair
    // the chain is Ping, Pong, then Ping again, where it stops.
    EXPECT_FALSE(self->getPropertyMap(ZKPropertyKey(ZKStringToken("Again"))));
    auto const pong = map->getPropertyMap(ZKPropertyKey(ZKStringToken("Ping")))
                          ->getPropertyMap(ZKPropertyKey(ZKStringToken("Next")));
    ASSERT_TRUE(pong);
    EXPECT_FALSE(pong->getPropertyMap(ZKPropertyKey(ZKStringToken("Next"))));
    // One report for each loop, at the point where it closes.
    EXPECT_EQ(mErrors.reports.size(), 2u);
}

TEST_F(PropertyMapXMLTest, SavedFilesHoldTheDeclaredPropertiesSortedByKeyText)
{
    auto const map = newMap();
    map->setProperty(declare("b", kPropertyType_int), 1, kAllocBucketGeneral);
    map->setProperty(declare("B", kPropertyType_int), 2, kAllocBucketGeneral);
    map->setProperty(declare("a", kPropertyType_int), 3, kAllocBucketGeneral);
    // This and the next two lines are the properties that must be missing from the file: one
    // declared as not serialized, one with no declaration, and one of type Message.
    map->setProperty(declare("Hidden", kPropertyType_NotSerialized), 4, kAllocBucketGeneral);
    map->setProperty(ZKPropertyKey(ZKStringToken("Undeclared")), 5, kAllocBucketGeneral);
    map->setProperty(declare("Unsaved", kPropertyType_Message), 6, kAllocBucketGeneral);

    // The order is by character code, so "B" (66) comes before "a" (97) and "b" (98), whatever the
    // order of insertion. The three leading bytes are the UTF-8 byte order mark.
    EXPECT_EQ(saveText(map), "\xEF\xBB\xBF<Property type=\"propertymap\" >\n"
                             "\t<Property name=\"B\" type=\"int\" val=\"2\" />\n"
                             "\t<Property name=\"a\" type=\"int\" val=\"3\" />\n"
                             "\t<Property name=\"b\" type=\"int\" val=\"1\" />\n"
                             "</Property>\n");
    // Leaving properties out of the file must not take them out of the map.
    EXPECT_EQ(map->size(), 6u);
}

TEST_F(PropertyMapXMLTest, SavingFailsWhenTheFileDoesNotTakeEverything)
{
    auto const map = newMap();
    map->setProperty(declare("Size", kPropertyType_int), 1, kAllocBucketGeneral);
    MemoryFile full;
    // The byte order mark and the opening tag alone take 33 bytes, so a file that accepts 20
    // cannot hold the text.
    full.writeLimit = 20;
    EXPECT_FALSE(ZKUPropertyMapSaveSerializerXML(mSaver).saveMap(map, full));
    // The same map saves into an unlimited file, which shows that the failure above came from the
    // file and not from the map.
    MemoryFile file;
    EXPECT_TRUE(ZKUPropertyMapSaveSerializerXML(mSaver).saveMap(map, file));
}

// A map of every plain type, and a nested one, goes through a file and comes back the same.
TEST_F(PropertyMapXMLTest, EveryPlainTypeRoundTripsThroughAFile)
{
    // Both names are needed: the first load asks for "Tex/Lion.tpl", but the text saved from it
    // says "Tex/Lion", which the second load then asks for.
    mResources.textures.insert(u"Tex/Lion.tpl");
    mResources.textures.insert(u"Tex/Lion");
    // Written exactly as the saver would write it, with names in key order, six decimals for
    // fractions and a space before the closing slash, because the end of the test compares text
    // with text. A property added here has to keep to that form and raise the count below.
    std::string const properties = "<Property name=\"Bool\" type=\"bool\" val=\"true\" />"
                                   "<Property name=\"Float\" type=\"float\" val=\"2.500000\" />"
                                   "<Property name=\"Floats\" type=\"FloatList\" val=\"1 2.500000\" />"
                                   "<Property name=\"Handle\" type=\"EntityHandle\" val=\"9\" />"
                                   "<Property name=\"Id\" type=\"Identifier\" val=\"Keeper\" />"
                                   "<Property name=\"Inner\" type=\"propertymap\">"
                                   "<Property name=\"Int\" type=\"int\" val=\"-4\" /></Property>"
                                   "<Property name=\"Int\" type=\"int\" val=\"-4\" />"
                                   "<Property name=\"Ints\" type=\"IntList\" val=\"1 2 3\" />"
                                   "<Property name=\"Key\" type=\"PropertyKey\" val=\"Speed\" />"
                                   "<Property name=\"Message\" type=\"MessageTypeID\" val=\"Ping\" />"
                                   "<Property name=\"Mode\" type=\"InputMode\" val=\"Walk\" />"
                                   "<Property name=\"Pad\" type=\"IALButtonEnum\" val=\"Wii_B\" />"
                                   "<Property name=\"Resource\" type=\"Resource\" val=\"meshes/lion.mdl\" />"
                                   "<Property name=\"String\" type=\"string\" val=\"a &amp; b\" />"
                                   "<Property name=\"Texture\" type=\"Texture\" val=\"Tex/Lion\" />"
                                   "<Property name=\"Token\" type=\"stringtoken\" val=\"Lion\" />"
                                   "<Property name=\"Transform\" type=\"ZKUTransform\" "
                                   "val=\"0 1 0 0 -1 0 0 0 0 0 1 0 5 6 7 1\" />"
                                   "<Property name=\"Type\" type=\"ePropertyType\" val=\"vector3\" />"
                                   "<Property name=\"Uint\" type=\"UnsignedInt\" val=\"7\" />"
                                   "<Property name=\"Unit\" type=\"unitvector3\" val=\"0 1 0\" />"
                                   "<Property name=\"Wide\" type=\"unicodestring\" val=\"caf\xC3\xA9\" />"
                                   "<Property name=\"WideToken\" type=\"unicodestringtoken\" val=\"Panda\" />"
                                   "<Property name=\"Xy\" type=\"vector2\" val=\"1 2\" />"
                                   "<Property name=\"Xyz\" type=\"vector3\" val=\"1 2 3\" />";
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData(mapFile(properties).c_str()));
    // The saver leaves out undeclared keys, so each property is declared with the type it has in
    // the text. The loop does not enter "Inner", but the "Int" inside it has the same name and
    // type as the outer one and is covered by that declaration.
    for (ZKUXMLNode const* node = document.getFirstChild()->getFirstChild(); node != nullptr;
         node = node->getNextSibling())
    {
        declare(node->getAttr(ZKStringToken("name"), ""),
                ConvertStringToPropertyTypeEnum(
                    node->getAttrStringToken(ZKStringToken("type"), ZKStringToken())));
    }
    // The texture is loaded under its full name; saving it drops the extension.
    std::string const expected = [&]
    {
        std::string text = mapFile(properties);
        // Works on a copy, so properties keeps the short name that the saved text is compared
        // with. The 8 is the length of "Tex/Lion".
        text.replace(text.find("Tex/Lion"), 8, "Tex/Lion.tpl");
        return text;
    }();
    auto const first = loadText(expected);
    ASSERT_TRUE(first);
    std::string const saved = saveText(first);
    auto const second = loadText(saved);
    ASSERT_TRUE(second);
    // Saving a second time must change nothing, so whatever the first save normalised is stable
    // afterwards.
    EXPECT_EQ(saveText(second), saved);
    EXPECT_EQ(second->size(), first->size());
    // Counts the outer properties; the "Int" inside "Inner" belongs to the nested map.
    EXPECT_EQ(first->size(), 24u);
    EXPECT_TRUE(mErrors.reports.empty());

    // The saved text is the file's own properties, one per line.
    std::string flattened;
    // Skips the three bytes of the byte order mark, then drops the line breaks and tabs that the
    // saver adds for layout.
    for (char c : saved.substr(3))
    {
        if (c != '\n' && c != '\t')
        {
            flattened += c;
        }
    }
    // The saver puts a space before the ">" of an opening tag, which mapFile() does not. Erasing
    // it leaves a quote followed directly by ">", so searching again from the same position moves
    // on to the next tag. Elements that close themselves have a slash there and do not match.
    for (std::size_t at = flattened.find("\" >"); at != std::string::npos; at = flattened.find("\" >", at))
    {
        flattened.erase(at + 1, 1);
    }
    EXPECT_EQ(flattened, mapFile(properties));
}
} // namespace

namespace
{
// A file of about size bytes whose last property is "Last".
std::string fileOfSize(std::size_t size)
{
    std::string const tail = "<Property name=\"Last\" type=\"int\" val=\"1\"/></Property>";
    std::string text = "<Property type=\"propertymap\"><Property name=\"Pad\" type=\"string\" val=\"";
    // The fixed parts take 69 and 53 characters and the closing of "Pad" 3 more, 125 in all, so a
    // size of 200 gets 75 of padding. Because the arithmetic is unsigned, min keeps a smaller size
    // from wrapping round to a huge count; such a file simply gets no padding.
    text.append(size - std::min(size, text.size() + tail.size() + 3), 'x');
    return text + "\"/>" + tail;
}

TEST_F(PropertyMapXMLTest, FilesOfAnySizeLoadWholeAroundTheReadBuffer)
{
    // The sizes lie well below, one below, exactly at and well above 50000. "Last" stands at the
    // end of the text, so a load that lost the tail would lose this property.
    for (std::size_t const size :
         {std::size_t{200}, std::size_t{49999}, std::size_t{50000}, std::size_t{60000}})
    {
        std::string const text = fileOfSize(size);
        // Makes sure the helper hit the size exactly, since one byte off would miss the boundary
        // being tested.
        ASSERT_EQ(text.size(), size);
        auto const map = loadText(text);
        ASSERT_TRUE(map) << size;
        EXPECT_EQ(map->getInt(ZKPropertyKey(ZKStringToken("Last"))), 1) << size;
    }
}

// Claims a size that no buffer can hold.
class HugeFile : public MemoryFile
{
public:
    // The largest 32-bit value, so even one byte more for a terminator would wrap round to 0. The
    // load has to give up instead of reading into such a buffer.
    unsigned int size() const override { return 0xFFFFFFFFu; }
};

TEST_F(PropertyMapXMLTest, FilesThatCannotBeReadOrParsedGiveNoMap)
{
    MemoryFile truncated(fileOfSize(200));
    // The padding of this 200-byte file ends at byte 144, so stopping at 150 cuts the text in the
    // middle of the "Last" element.
    truncated.readLimit = 150;
    ZKUPropertyMapLoadSerializerXML const serializer(mLoaders);
    EXPECT_EQ(serializer.loadMap(truncated, ZKUResourceName(u"test"), kAllocBucketGeneral), nullptr);
    HugeFile huge;
    EXPECT_EQ(serializer.loadMap(huge, ZKUResourceName(u"test"), kAllocBucketGeneral), nullptr);
    // A tag left open, an empty file and text without an element each give no map.
    EXPECT_FALSE(loadText("<Property type=\"propertymap\"><Property name=\"A\""));
    EXPECT_FALSE(loadText(""));
    EXPECT_FALSE(loadText("just text"));
}

TEST_F(PropertyMapXMLTest, MapFilesNeedTheMapLoader)
{
    // Puts the no-op loader in place of the real one. The file is well formed, but a no-op loader
    // counts as no loader, so the load reports that and gives no map.
    mLoaders.registerLoader(kPropertyType_propertymap, new ZKPropertyLoaderXMLNoOp);
    EXPECT_FALSE(loadText(mapFile("")));
    EXPECT_EQ(mErrors.reports, Reports({"No property loader found for property type 'propertymap'."}));
}

// A stream reader inside a block that ends at a given distance from the file's position.
class BlockReader : public ZKAStreamReader
{
public:
    BlockReader(IZKUSynchronousFile& file, unsigned int remaining)
        : ZKAStreamReader(file), mRemaining(remaining)
    {
    }
    // Fixed at construction and not lowered as data is read, so it is right only as long as the
    // reader is asked before reading begins.
    unsigned int getRemainingDataSize() const override { return mRemaining; }

private:
    unsigned int mRemaining;
};

TEST_F(PropertyMapXMLTest, StreamReadersGiveTheRestOfTheirBlock)
{
    std::string const block = mapFile("<Property name=\"Size\" type=\"int\" val=\"3\"/>");
    // "HEADER" is 6 bytes long, hence the position set below. Reading from the start would run
    // into the header, and reading past the block would take in the trailing element, so the
    // loader has to read exactly the block's size from where the file stands.
    MemoryFile file("HEADER" + block + "<Trailing/>");
    file.position = 6;
    BlockReader reader(file, static_cast<unsigned int>(block.size()));
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKUPropertyMapLoadSerializerXML(mLoaders).loadMap(
        reader, ZKUResourceName(u"test"), kAllocBucketGeneral));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getInt(ZKPropertyKey(ZKStringToken("Size"))), 3);
}

// Takes files that begin with "ZKBINARY"; loads and saves nothing.
class FakeBinaryForm : public IZKUPropertyMapLoadSerializer, public IZKUPropertyMapSaveSerializer
{
public:
    IZKPropertyMap* loadMap(IZKUSynchronousFile&, ZKUResourceName const&, eAllocBucket) const override
    {
        return nullptr;
    }
    IZKPropertyMap* loadMap(IZKStreamReader&, ZKUResourceName const&, eAllocBucket) const override
    {
        return nullptr;
    }
    bool canLoadFile(IZKUSynchronousFile& file) const override
    {
        // The position is saved and put back because this is only a look at the file: whichever
        // serializer is chosen afterwards must find it where it was.
        unsigned int const position = file.tell();
        char magic[8] = {};
        // A file shorter than 8 bytes fails the length check and is not compared. The magic has no
        // terminator, so it is compared by length.
        bool const binary = file.read(magic, 8) == 8 && std::memcmp(magic, "ZKBINARY", 8) == 0;
        file.seek(static_cast<int>(position), IZKUSynchronousFile::kSeekStart);
        return binary;
    }
    bool saveMap(ZKURefCountedPtr<IZKPropertyMap>, IZKUSynchronousFile& file) const override
    {
        return file.write("ZKBINARY", 8) == 8;
    }
};

TEST_F(PropertyMapXMLTest, TheLoaderMasterTakesTheBinaryFormWhenItKnowsTheFile)
{
    // The pointer is kept so that the test can tell whether the master hands back this very object
    // or another one.
    auto* const binary = new FakeBinaryForm;
    ZKUPropertyMapLoaderMaster const master(mLoaders, binary);
    MemoryFile binaryFile("ZKBINARY\0\0\0\0");
    EXPECT_EQ(master.getLoader(binaryFile), binary);
    // The check must leave the file at its start, or the chosen loader would miss the first 8
    // bytes.
    EXPECT_EQ(binaryFile.position, 0u);
    MemoryFile xmlFile(mapFile(""));
    IZKUPropertyMapLoadSerializer const* const xml = master.getLoader(xmlFile);
    ASSERT_NE(xml, nullptr);
    EXPECT_NE(xml, binary);
    // Loads from the same file object that the master has just examined, so this too depends on
    // the position being restored.
    EXPECT_TRUE(
        ZKURefCountedPtr<IZKPropertyMap>(xml->loadMap(xmlFile, ZKUResourceName(u"x"), kAllocBucketGeneral)));

    // With no binary form there is nothing to recognise the file, so even one that begins with the
    // binary mark gets a loader.
    ZKUPropertyMapLoaderMaster const xmlOnly(mLoaders, nullptr);
    EXPECT_NE(xmlOnly.getLoader(binaryFile), nullptr);
}

TEST_F(PropertyMapXMLTest, TheSaverMasterSavesInTheFormAskedFor)
{
    auto const map = newMap();
    map->setProperty(declare("Size", kPropertyType_int), 1, kAllocBucketGeneral);
    ZKUPropertyMapSaverMaster master(mSaver, new FakeBinaryForm);
    MemoryFile binary;
    EXPECT_TRUE(master.saveMap(map, binary, kPropertyMapSerializationBinary));
    // The fake writes nothing but its mark, which makes the content of the file show which saver
    // ran.
    EXPECT_EQ(binary.text(), "ZKBINARY");
    MemoryFile xml;
    EXPECT_TRUE(master.saveMap(map, xml, kPropertyMapSerializationXML));
    EXPECT_TRUE(textContains(xml.text(), "name=\"Size\""));
    MemoryFile other;
    // The value 2 stands for neither of the two forms used above. It must be refused before
    // anything is written, so the file stays empty.
    EXPECT_FALSE(master.saveMap(map, other, static_cast<ZKPropertyMapSerializationType>(2)));
    EXPECT_TRUE(other.bytes.empty());

    ZKUPropertyMapSaverMaster xmlOnly(mSaver, nullptr);
    // Asking for binary without a binary saver fails; the master does not quietly write XML
    // instead.
    EXPECT_FALSE(xmlOnly.saveMap(map, other, kPropertyMapSerializationBinary));
}

class XMLReferenceSaveTest : public PropertyMapXMLTest
{
protected:
    // The base fixture is built before the members, so newMap() can already be used in the
    // initializer. The value is made in the body, once the map has its property.
    XMLReferenceSaveTest() : mInner(newMap())
    {
        mInner->setProperty(declare("Count", kPropertyType_int), 4, kAllocBucketGeneral);
        mValue.reset(makeValue(mInner));
    }

    // The type passed on is still propertymap; it is the file name that turns the property into a
    // reference. The name is a local, so its address is good only during the call. The caller owns
    // the returned node, and null means that the name was refused.
    ZKUXMLNode* saveReference(char16_t const* fileName)
    {
        ZKUnicodeString const name(fileName);
        return mSaver.saveSingleProperty(ZKPropertyKey(ZKStringToken("Legs")), kPropertyType_propertymap,
                                         *mValue, &name);
    }

    ZKURefCountedPtr<IZKPropertyMap> mInner;
    std::unique_ptr<ZKPropertyValue> mValue;
};

TEST_F(XMLReferenceSaveTest, ReferencesWriteTheMapToAFileOfItsOwn)
{
    std::unique_ptr<ZKUXMLNode> const element(saveReference(u"Animals/Legs"));
    ASSERT_NE(element, nullptr);
    // The element keeps the name as given, while the file on disk gets ".xml" added.
    EXPECT_EQ(toString(*element), "<Property name=\"Legs\" type=\"XMLRef\" val=\"Animals/Legs\" />");
    ASSERT_TRUE(mFileSystem.files.contains(u"Animals/Legs.xml"));
    // The map moves to the root of the new file, with the property's own name and its real type,
    // while the element left behind has the type "XMLRef".
    EXPECT_EQ(mFileSystem.files.at(u"Animals/Legs.xml")->text(),
              "\xEF\xBB\xBF<Property name=\"Legs\" type=\"propertymap\" >\n"
              "\t<Property name=\"Count\" type=\"int\" val=\"4\" />\n"
              "</Property>\n");
    // The saver opened this file itself, so it must also close it, exactly once.
    EXPECT_EQ(mFileSystem.closed, 1);

    // Completes the circle: the text just written is offered under the name in the reference, and
    // loading the element must bring back the count of 4.
    mResources.xmlFiles[u"Animals/Legs"] = mFileSystem.files.at(u"Animals/Legs.xml")->text();
    auto const map = loadText(mapFile(toString(*element)));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getPropertyMap(ZKPropertyKey(ZKStringToken("Legs")))
                  ->getInt(ZKPropertyKey(ZKStringToken("Count"))),
              4);
}

TEST_F(XMLReferenceSaveTest, ReferencesWithoutAFileStillWriteTheElement)
{
    // Neither name ends with the map in a file, but the element is still returned and nothing is
    // reported, in contrast to the refused names in the next test.
    std::unique_ptr<ZKUXMLNode> const unresolved(saveReference(u"badName"));
    EXPECT_NE(unresolved, nullptr);
    std::unique_ptr<ZKUXMLNode> const locked(saveReference(u"locked/Legs"));
    EXPECT_NE(locked, nullptr);
    // The entry exists, so a file was asked for, but no byte reached it.
    EXPECT_TRUE(mFileSystem.files.at(u"locked/Legs.xml")->bytes.empty());
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(XMLReferenceSaveTest, ReferencesOutsideTheDataRootAreRefused)
{
    // Refused for its length alone, as the name has no separator, dots or colon.
    std::u16string const tooLong(600, u'n');
    // A name may not start at a root, climb out of the data root or carry a drive or device
    // prefix, with either kind of slash. "Animals/../../Legs" goes down one level and up two, so
    // it ends above the root although it begins inside.
    for (std::u16string const& name :
         {std::u16string(u"/etc/Legs"), std::u16string(u"\\Legs"), std::u16string(u"../Legs"),
          std::u16string(u"Animals/../../Legs"), std::u16string(u"Animals\\..\\..\\Legs"),
          std::u16string(u"c:Legs"), std::u16string(u"dvd:/Legs"), tooLong})
    {
        EXPECT_EQ(saveReference(name.c_str()), nullptr);
    }
    // The check comes before the file system is touched, so a refused name leaves no file behind,
    // not even an empty one. Each of the eight names gives one report.
    EXPECT_TRUE(mFileSystem.files.empty());
    EXPECT_EQ(mErrors.reports.size(), 8u);

    // Two dots matter only as a whole path component. "..Legs" and "a..b" merely contain them and
    // are ordinary names.
    std::unique_ptr<ZKUXMLNode> const dotted(saveReference(u"Animals/..Legs/a..b"));
    EXPECT_NE(dotted, nullptr);
}
} // namespace
