/*
 * Tests how a mapper turns a configuration property map into group data looked up by id, and who
 * destroys that data. A fake resource manager hands out a map the test prepared, the mapper walks
 * its group list, and a fake factory turns each map element into an id and a counted data object.
 * The shared counter of living objects ties the tests together: the fixture sets it to zero before
 * a test and expects zero again afterwards, so each mapper must be gone by the end of the test
 * body.
 */
#include "entity/EntityTestSupport.h"

#include "entity/IZKAEntityGroupIDDataFactory.h"
#include "entity/ZKAEntityGroupIDMapper.h"
#include "property/value/ZKPropertyVector.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Serves one property map under one name, and records what it was asked for.
class ConfigResourceManager : public NullResourceManager
{
public:
    // The name does not influence the result: the request is recorded and the same `config` is
    // returned whatever is asked for. With `config` null this returns null, which is how a test
    // simulates a missing file.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        askedName = name.getStr();
        askedType = type;
        askedCache = useCache;
        return config.get();
    }

    ZKURefCountedPtr<IZKPropertyMap> config;
    // Mutable because `load` is const yet has to note its arguments for the test to check later.
    mutable ZKUnicodeString askedName;
    mutable ZKUResourceType askedType = kResourceTypeRaw;
    mutable bool askedCache = false;
};

// Counts its living instances, so that a leaked or twice-deleted group shows.
class CountedGroupData : public ZKAEntityGroupIDData
{
public:
    // Construction and destruction move the count by one each, so the count is right at any
    // moment, not just at the end of a test.
    CountedGroupData() { ++sLiving; }
    ~CountedGroupData() override { --sLiving; }
    static inline int sLiving = 0;
};

// Files each element under its "EntityGroupID" with its "DescriptionName" as the one description.
class GroupDataFactory : public IZKAEntityGroupIDDataFactory
{
public:
    // Gives two results: the new data as the return value and the group's id through `id`. The
    // object is created with a plain `new` and not kept here, so whoever calls the factory has to
    // destroy it.
    ZKAEntityGroupIDData* createGroupData(IZKPropertyMap const& element, ZKIdentifier& id) override
    {
        id = ZKIdentifier(element.getStringToken(kEntityGroupIDToken, ZKStringToken::sEmptyString));
        auto* const data = new (kAllocBucketGeneral) CountedGroupData;
        data->getEntityDescriptionNames().push_back(
            element.getUnicodeString(kDescriptionNameToken, ZKUnicodeString::kEmpty));
        return data;
    }
};

class ZKAEntityGroupIDMapperTest : public EntityTest
{
protected:
    // Each test starts from none, so that one test's leak is reported by that test alone.
    ZKAEntityGroupIDMapperTest() { CountedGroupData::sLiving = 0; }
    // Runs after the locals of the test body are destroyed, so a mapper declared there has already
    // given up its data when the count is checked.
    ~ZKAEntityGroupIDMapperTest() override { EXPECT_EQ(CountedGroupData::sLiving, 0); }

    // Builds one list element with the two keys that `GroupDataFactory` reads back: the id as a
    // string token and the description as a Unicode string.
    ZKURefCountedPtr<IZKPropertyMap> group(char const* id, char16_t const* description)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kEntityGroupIDToken, ZKStringToken(id), kAllocBucketGeneral);
        map->setProperty(kDescriptionNameToken, ZKUnicodeString(description), kAllocBucketGeneral);
        return map;
    }
    // A configuration whose group list holds the given elements.
    ZKURefCountedPtr<IZKPropertyMap> configOf(ZKURefCountedPtr<IZKPropertyVector> const& groups)
    {
        ZKURefCountedPtr<IZKPropertyMap> config = newMap();
        config->setProperty(kEntityGroupIDToDescMapToken, groups, kAllocBucketGeneral);
        return config;
    }
    // An unknown group and a group without descriptions both give an empty string here, so a test
    // that has to tell them apart asks `getDataForGroup` instead.
    static std::u16string firstDescription(ZKAEntityGroupIDMapper const& mapper, char const* id)
    {
        // Bound by reference, so the list is read in place; the characters are copied into the
        // returned string before the function ends.
        auto const& list = mapper.getEntityDescriptionsInGroup(ZKIdentifier(ZKStringToken(id)));
        return list.empty() ? u"" : std::u16string(list.front().c_str());
    }

    ConfigResourceManager mResources;
};

TEST_F(ZKAEntityGroupIDMapperTest, TheConfigurationFileFilesEachMapElementAndTheLaterOfTwoEqualIdsWins)
{
    ZKURefCountedPtr<IZKPropertyVector> const groups(new (kAllocBucketGeneral) ZKPropertyVector);
    groups->addProperty(kPropertyType_propertymap, makeValue(group("Pandas", u"Animals/Panda")));
    // The int element sits between two maps, so the "Toys" lookup below also proves that the
    // mapper goes on past an element of another type instead of stopping there.
    groups->addProperty(kPropertyType_int, makeValue(7));
    groups->addProperty(kPropertyType_propertymap, makeValue(group("Toys", u"Toys/Ball")));
    // Repeats the id of the first element with another description, which makes the result depend
    // on the order of the list.
    groups->addProperty(kPropertyType_propertymap, makeValue(group("Pandas", u"Animals/RedPanda")));
    mResources.config = configOf(groups);

    ZKAEntityGroupIDMapper mapper(mResources, new GroupDataFactory);
    mapper.initializeFromData();
    // The mapper chooses name, type and cache flag itself; the fake accepts anything, so these
    // three checks are what pins the request down.
    EXPECT_EQ(mResources.askedName, ZKUnicodeString(u"Config/Game/EntityGroupIDMapperConfig.xml"));
    EXPECT_EQ(mResources.askedType, kResourceTypePMap);
    EXPECT_TRUE(mResources.askedCache);

    EXPECT_EQ(firstDescription(mapper, "Pandas"), u"Animals/RedPanda");
    EXPECT_EQ(firstDescription(mapper, "Toys"), u"Toys/Ball");
    // Three map elements make three data objects. The second "Pandas" replaces the first, which
    // must be destroyed at that moment, so 3 - 1 = 2 are left.
    EXPECT_EQ(CountedGroupData::sLiving, 2) << "the replaced data is destroyed, the int element skipped";
    EXPECT_EQ(mapper.getDataForGroup(ZKIdentifier(ZKStringToken("Birds"))), nullptr);
    // An unknown group yields an empty list rather than a failure, so callers may iterate without
    // asking for the data first.
    EXPECT_TRUE(mapper.getEntityDescriptionsInGroup(ZKIdentifier(ZKStringToken("Birds"))).empty());

    // Called while the mapper is still alive: the objects must go and the lookup must forget them
    // too, or the next line would return a dangling pointer.
    mapper.destroyAllData();
    EXPECT_EQ(CountedGroupData::sLiving, 0);
    EXPECT_EQ(mapper.getDataForGroup(ZKIdentifier(ZKStringToken("Toys"))), nullptr);
}

TEST_F(ZKAEntityGroupIDMapperTest, WithoutFileListOrFactoryTheMapperStaysEmpty)
{
    struct Case
    {
        char const* what;
        bool file;
        bool list;
        bool factory;
    };
    // Each case takes away exactly one of the three things the mapper needs and leaves the other
    // two in place, so a failure points at the one that is missing.
    for (Case const& c : {Case{"missing file", false, true, true}, Case{"no group list", true, false, true},
                          Case{"no factory", true, true, false}})
    {
        SCOPED_TRACE(c.what);
        ZKURefCountedPtr<IZKPropertyVector> const groups(new (kAllocBucketGeneral) ZKPropertyVector);
        groups->addProperty(kPropertyType_propertymap, makeValue(group("Pandas", u"Animals/Panda")));
        // No file gives a null configuration. A file without a list gives an empty map, so the
        // load succeeds but the key of the group list is absent.
        mResources.config = !c.file ? nullptr : c.list ? configOf(groups) : newMap();

        ZKAEntityGroupIDMapper mapper(mResources, c.factory ? new GroupDataFactory : nullptr);
        mapper.initializeFromData();
        EXPECT_EQ(mapper.getDataForGroup(ZKIdentifier(ZKStringToken("Pandas"))), nullptr);
        EXPECT_EQ(CountedGroupData::sLiving, 0);
    }
}

TEST_F(ZKAEntityGroupIDMapperTest, TheMapperDestroysItsDataWithItself)
{
    ZKURefCountedPtr<IZKPropertyVector> const groups(new (kAllocBucketGeneral) ZKPropertyVector);
    groups->addProperty(kPropertyType_propertymap, makeValue(group("Pandas", u"Animals/Panda")));
    {
        ZKAEntityGroupIDMapper mapper(mResources, new GroupDataFactory);
        // Feeds the configuration in directly, without a load. The second call brings the same id
        // again, so one object must be destroyed and one kept, also across separate calls.
        mapper.addGroupDataToMap(*configOf(groups));
        mapper.addGroupDataToMap(*configOf(groups));
        EXPECT_EQ(CountedGroupData::sLiving, 1);
    }
    // The inner scope has ended the mapper's life without a call to `destroyAllData`, so its
    // destructor must have released the remaining object.
    EXPECT_EQ(CountedGroupData::sLiving, 0);
}
} // namespace
