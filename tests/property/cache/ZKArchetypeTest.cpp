// Maps that inherit the properties of the descriptions they name as archetypes.
#include "core/memory/ZKMemoryOperators.h"
#include "property/cache/ZKArchetypeExpander.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/cache/ZKUPropertyMapCache.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyVector.h"
#include "property/xml/PropertyXMLTestSupport.h"
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

namespace
{
// These match the name attributes in the XML texts, so one key reads both hand-built maps and
// loaded descriptions.
ZKPropertyKey const kSpeed{ZKStringToken("Speed")};
ZKPropertyKey const kSize{ZKStringToken("Size")};
ZKPropertyKey const kColour{ZKStringToken("Colour")};

// Descriptions from XML texts by lower-case name, loaded through the XML map loader, which expands
// archetypes through the cache under test.
class ArchetypeTest : public PropertyXMLTest
{
protected:
    // Stands in for the file system beneath mCache. Loading is re-entrant: a text that names an
    // archetype makes the expander ask mCache for it, which comes back to load before the first
    // call has returned.
    class DescriptionFiles : public NullResourceManager
    {
    public:
        explicit DescriptionFiles(ArchetypeTest& test) : mTest(test) {}
        ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                                 IZKUFileSystemDrive*) const override
        {
            // The match is exact and the keys are lower case, so names must arrive lower-cased: an
            // archetype written as Animal is found under animal.
            auto const found = texts.find(name.getStr().c_str());
            if (type != kResourceTypePMap || found == texts.end())
            {
                return nullptr;
            }
            // Counts only texts that were found, so a missing name leaves the number alone. The
            // counter is mutable because load is const.
            ++loads;
            MemoryFile file(found->second);
            return ZKUPropertyMapLoadSerializerXML(mTest.mLoaders).loadMap(file, name, kAllocBucketGeneral);
        }

        std::map<std::u16string, std::string> texts;
        mutable int loads = 0;

    private:
        ArchetypeTest& mTest;
    };

    ArchetypeTest()
    {
        // The expander is given mCache, which closes the circle: maps loaded for the cache get
        // their own archetypes from the same cache.
        mLoaders.registerLoader(
            kPropertyType_propertymap,
            new ZKPropertyMapLoaderXML(mMapFactory, mLoaders, new ZKArchetypeExpander(mCache), nullptr));
    }
    // Runs before any member is destroyed, so cached maps are released while the files, the error
    // handler and the base fixture still exist.
    ~ArchetypeTest() override { mCache.clearCache(); }

    // A description file of the given properties.
    void describe(char16_t const* name, std::string const& properties)
    {
        // Replaces an earlier text of that name. The text is read only on loading, so describe
        // everything a map refers to before calling find.
        mFiles.texts[name] = "<Property type=\"propertymap\">" + properties + "</Property>";
    }
    static std::string property(char const* name, char const* type, char const* value)
    {
        // Values go in unescaped, so they must not hold quotes or other XML markup.
        return std::string("<Property name=\"") + name + "\" type=\"" + type + "\" val=\"" + value + "\"/>";
    }
    ZKURefCountedPtr<IZKPropertyMap> find(char16_t const* name)
    {
        return mCache.findDescription(ZKUResourceName(name));
    }
    // An empty list gives an empty map, used where a test wants every value to be inherited.
    ZKURefCountedPtr<IZKPropertyMap> mapWith(std::initializer_list<std::pair<ZKPropertyKey, int>> entries)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        for (auto const& [key, value] : entries)
        {
            map->addProperty(key, makeValue(value));
        }
        return map;
    }

    // Only a reference to the unfinished fixture is stored here; it is first used when something
    // is loaded.
    DescriptionFiles mFiles{*this};
    RecordingErrorHandler mCacheErrors;
    // Declared after the files and the error handler it is built on, so it is also destroyed
    // before them.
    ZKUPropertyMapCache mCache{mFiles, mCacheErrors};
};

// Speed is in both maps and the own 3 hides the archetype's 5, while Size exists only in the
// archetype.
TEST_F(ArchetypeTest, OwnPropertiesWinAndMissingOnesComeFromTheArchetype)
{
    ZKArchetypePropertyMap map(ZKUResourceName(u"panda"), mapWith({{kSpeed, 3}}));
    map.addArchetype(mapWith({{kSpeed, 5}, {kSize, 2}}));

    EXPECT_EQ(map.getInt(kSpeed), 3);
    EXPECT_EQ(map.getInt(kSize), 2);
    EXPECT_EQ(map.getInt(kColour, 7), 7) << "a key nobody has gives the default";
    EXPECT_EQ(map.size(), 1u) << "inherited properties are not counted";
    EXPECT_FALSE(map.empty());
    EXPECT_EQ(map.getResourceType(), kResourceTypePMap);
}

TEST_F(ArchetypeTest, ArchetypesAreSearchedDepthFirstInTheOrderAdded)
{
    // Created with new because addArchetype takes a counted pointer. The outer map can live on the
    // stack, as no counted pointer to it is made.
    ZKURefCountedPtr<ZKArchetypePropertyMap> const first(
        new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName(u"first"), mapWith({})));
    first->addArchetype(mapWith({{kSize, 1}}));
    ZKArchetypePropertyMap map(ZKUResourceName(u"own"), mapWith({}));
    map.addArchetype(first);
    map.addArchetype(mapWith({{kSize, 2}, {kSpeed, 4}}));

    // A search level by level would give 2 here, because the map holding 1 sits one level deeper.
    EXPECT_EQ(map.getInt(kSize), 1) << "the first archetype's own archetype comes before the second";
    EXPECT_EQ(map.getInt(kSpeed), 4);
}

TEST_F(ArchetypeTest, WritesGoToTheOwnMapOnly)
{
    ZKURefCountedPtr<IZKPropertyMap> const archetype = mapWith({{kSpeed, 5}});
    ZKArchetypePropertyMap map(ZKUResourceName(u"own"));
    map.addArchetype(archetype);

    // The map is not const, so this picks the writable look-up. It finds no value although getInt
    // would already give the inherited 5; otherwise a write through it could change a shared
    // archetype.
    EXPECT_EQ(map[kSpeed].getBaseValue(), nullptr) << "the writable look-up sees the own map";
    map.setProperty(kSpeed, 9, kAllocBucketGeneral);
    EXPECT_EQ(map.getInt(kSpeed), 9);
    EXPECT_EQ(archetype->getInt(kSpeed), 5);
    EXPECT_EQ(map.size(), 1u);
    map.removeProperty(kSpeed);
    // Removing the own 9 uncovers the archetype's 5 again, so removal cannot hide an inherited
    // property.
    EXPECT_EQ(map.getInt(kSpeed), 5);
}

TEST_F(ArchetypeTest, GetPropertiesListsTheOwnValueFirstThenEachArchetypes)
{
    ZKArchetypePropertyMap map(ZKUResourceName(u"own"), mapWith({{kSpeed, 1}}));
    map.addArchetype(mapWith({{kSpeed, 2}}));
    // Has no Speed and so adds no entry: four maps are asked, three values come back.
    map.addArchetype(mapWith({{kSize, 0}}));
    map.addArchetype(mapWith({{kSpeed, 3}}));

    IZKPropertyMap::PropertyValueList values;
    map.getProperties(kSpeed, values);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0]->get<int>(), 1);
    EXPECT_EQ(values[1]->get<int>(), 2);
    EXPECT_EQ(values[2]->get<int>(), 3);
}

TEST_F(ArchetypeTest, ExpanderLeavesAMapWithoutArchetypesAsItIs)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = mapWith({{kSpeed, 1}});
    // The key is present but its list is empty, which must count as having no archetypes.
    map->addProperty(kArchetypeListToken, makeValue(ZKURefCountedPtr<IZKPropertyVector>(
                                              new (kAllocBucketGeneral) ZKPropertyVector)));
    ZKArchetypeExpander expander(mCache);

    // Compares pointers: the very same map comes back, neither wrapped nor copied.
    EXPECT_EQ(expander.expandArchetypes(map.get(), ZKUResourceName(u"plain")), map.get());
    EXPECT_EQ(mFiles.loads, 0);
}

TEST_F(ArchetypeTest, LoadedDescriptionInheritsFromArchetypeAndListInOrderSkippingMissingOnes)
{
    describe(u"animal", property("Speed", "int", "1") + property("Size", "int", "1"));
    describe(u"bear", property("Size", "int", "2") + property("Colour", "int", "2"));
    describe(u"big", property("Colour", "int", "3") + property("Legs", "int", "3"));
    // Finding panda also loads animal, so panda is already an expanded map when it becomes an
    // archetype below.
    describe(u"panda", property("Archetype", "stringtoken", "Animal") + property("Speed", "int", "9"));
    ZKURefCountedPtr<IZKPropertyMap> const panda = find(u"panda");
    ASSERT_TRUE(panda);

    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    for (char16_t const* name : {u"Missing", u"Bear", u"Big"})
    {
        // List entries are Unicode strings, whereas the single archetype is a string token.
        // Missing has no text and comes first, which shows that a failed entry does not end the
        // walk through the list.
        list->addProperty(kPropertyType_unicodestring, makeValue(ZKUnicodeString(name)));
    }
    ZKURefCountedPtr<IZKPropertyMap> const own = mapWith({});
    own->addProperty(kArchetypeToken, makeValue(ZKStringToken("Panda")));
    own->addProperty(kArchetypeListToken, makeValue(list));
    ZKArchetypeExpander expander(mCache);
    ZKURefCountedPtr<IZKPropertyMap> const expanded =
        expander.expandArchetypes(own.get(), ZKUResourceName(u"x"));

    auto const* const archetypes = dynamic_cast<ZKArchetypePropertyMap const*>(expanded.get());
    ASSERT_NE(archetypes, nullptr);
    // Only direct archetypes count; animal hangs below panda and is not a fourth.
    EXPECT_EQ(archetypes->getNumArchetypes(), 3u) << "panda, bear and big; missing is left out";
    EXPECT_EQ(expanded->getInt(kSpeed), 9) << "from panda itself";
    // The search runs own map, panda, animal, then bear, so animal's 1 is met before bear's 2.
    EXPECT_EQ(expanded->getInt(kSize), 1) << "from panda's archetype, before the list";
    EXPECT_EQ(expanded->getInt(kColour), 2) << "from the first list entry that has it";
    // The own map keeps its Archetype property after expansion, and it hides panda's own, which
    // says Animal.
    EXPECT_TRUE(expanded->getStringToken(kArchetypeToken) == ZKStringToken("Panda"));
    // A missing archetype is passed over without a report to the cache's error handler.
    EXPECT_TRUE(mCacheErrors.reports.empty());
}

TEST_F(ArchetypeTest, DescriptionsNamingEachOtherLoadOnceEachWithAReport)
{
    struct Case
    {
        char const* name;
        std::vector<std::pair<char16_t const*, char const*>> files;
        int loads;
    };
    Case const cases[] = {
        {"names itself", {{u"loop", "Loop"}}, 1},
        {"two name each other", {{u"ping", "Pong"}, {u"pong", "Ping"}}, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from zero. Without the resets the second case would see 1 + 2 = 3 loads
        // and two reports.
        mCache.clearCache();
        mCacheErrors.reports.clear();
        mFiles.loads = 0;
        for (auto const& [name, archetype] : c.files)
        {
            // All texts of a case must exist before the first find, since loading ping pulls in
            // pong at once.
            describe(name, property("Archetype", "stringtoken", archetype) + property("Speed", "int", "1"));
        }
        ZKURefCountedPtr<IZKPropertyMap> const first = find(c.files.front().first);

        ASSERT_TRUE(first);
        // The circle costs neither the map nor its own properties.
        EXPECT_EQ(first->getInt(kSpeed), 1);
        // For the pair, ping loads pong, and pong's request for ping must not load ping again,
        // which makes 2.
        EXPECT_EQ(mFiles.loads, c.loads);
        ASSERT_EQ(mCacheErrors.reports.size(), 1u);
        // The same wording is expected for the longer circle, where ping names itself only by way
        // of pong.
        EXPECT_NE(mCacheErrors.reports[0].find("names itself as an archetype"), std::string::npos);
    }
}
} // namespace
