/*
 * Checks how comparison factories registered by kind turn property-map descriptions into
 * comparison objects, alone and inside And and Or groups. A scripted factory serves one kind, and
 * the group factories are given the same manager, so a group's members are built by going back
 * through it. The comparisons write to a log string that the tests clear between steps and read
 * back as the order in which members were asked or reset. The scripted factory also records the
 * entity and variable table found on each description, which shows what a group hands down to its
 * members.
 */
#include "logic/rules/ZKComparisonFactoryManager.h"

#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKAndGroupComparisonFactory.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKEntityComparisonFactoryManager.h"
#include "logic/rules/ZKOrGroupComparisonFactory.h"
#include "property/keys/ZKUPropKeys.h"

#include <memory>

namespace
{
using Types = ZKComparisonFactoryTypes::eFactoryTypes;

// Builds scripted comparisons named by the description's "TestValueString" ("f" for one that
// answers false, "t" for true, "-" for none) and records what each description carried.
class ScriptedFactory final : public IZKComparisonFactory
{
public:
    ScriptedFactory(std::string& log, int* deletions = nullptr) : mLog(log), mpDeletions(deletions) {}
    ~ScriptedFactory() override
    {
        if (mpDeletions != nullptr)
        {
            ++*mpDeletions;
        }
    }
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        std::string const name = description->getStringToken(kTestValueStringToken).getStr().c_str();
        // Recorded before the "-" check, so a description that builds nothing still leaves an
        // entry in both vectors.
        guids.push_back(ZKComparisonDescription::readEntity(*description).getGUID());
        tables.push_back(ZKVariableTableRef::read(*description));
        if (name == "-")
        {
            return nullptr;
        }
        // Only the first letter counts. It is the mark that gets logged, and the one scripted
        // answer is true just for 't', so "f", "g" and "u" all answer false and differ only in the
        // log.
        return new ScriptedComparison(mLog, name[0], {name[0] == 't'});
    }

    // Both vectors get one entry per create() call, in build order, so equal indexes mean the same
    // call until a test clears one of them.
    std::vector<unsigned int> guids;
    std::vector<IZKPropertyMap*> tables;

private:
    std::string& mLog;
    int* mpDeletions;
};

class ZKComparisonFactoryManagerTest : public ComparisonTest
{
protected:
    ZKComparisonFactoryManagerTest()
    {
        // The manager takes over the factory and deletes it when another is added for the same
        // kind, so mpScripted stays usable only while no test replaces this kind.
        mManager.addFactory(ZKComparisonFactoryTypes::kAlwaysTrueComparison, mpScripted);
        mManager.addFactory(ZKComparisonFactoryTypes::kAndGroup, new ZKAndGroupComparisonFactory(mManager));
        mManager.addFactory(ZKComparisonFactoryTypes::kOrGroup, new ZKOrGroupComparisonFactory(mManager));
    }
    ZKURefCountedPtr<IZKPropertyMap> member(char const* name) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description =
            describe(ZKComparisonFactoryTypes::kAlwaysTrueComparison);
        description->setProperty(kTestValueStringToken, ZKStringToken(name), kAllocBucketGeneral);
        return description;
    }
    // The description stays in mGroup, so a test can change it and build again; the caller owns
    // the returned comparison.
    std::unique_ptr<IZKComparison> group(Types type, std::vector<char const*> const& names)
    {
        mGroup = describe(type);
        for (char const* name : names)
        {
            addToList(*mGroup, member(name));
        }
        return std::unique_ptr<IZKComparison>(mManager.create(mGroup));
    }

    // Declared first so that it is destroyed last: the scripted factory keeps a reference to it.
    std::string mLog;
    ScriptedFactory* mpScripted = new ScriptedFactory(mLog);
    ZKComparisonFactoryManager mManager;
    ZKURefCountedPtr<IZKPropertyMap> mGroup;
};

// And stops at the first false member, Or at the first true one. And over "f", "t" therefore logs
// just "f", while Or over "f", "g" has to ask both and logs "fg". An empty group answers true for
// both kinds, Or included.
TEST_F(ZKComparisonFactoryManagerTest, GroupsAskMembersUntilTheAnswerIsKnown)
{
    struct Case
    {
        Types type;
        std::vector<char const*> members;
        bool result;
        // The expected log after one compare(): a letter for each member consulted, in list order.
        char const* asked;
    };
    Case const cases[] = {
        {ZKComparisonFactoryTypes::kAndGroup, {"f", "t"}, false, "f"},
        {ZKComparisonFactoryTypes::kAndGroup, {"t", "u"}, false, "tu"},
        {ZKComparisonFactoryTypes::kAndGroup, {"t", "t"}, true, "tt"},
        {ZKComparisonFactoryTypes::kAndGroup, {}, true, ""},
        {ZKComparisonFactoryTypes::kOrGroup, {"t", "f"}, true, "t"},
        {ZKComparisonFactoryTypes::kOrGroup, {"f", "g"}, false, "fg"},
        {ZKComparisonFactoryTypes::kOrGroup, {}, true, ""},
        // A member that builds nothing is left out.
        {ZKComparisonFactoryTypes::kAndGroup, {"-", "t"}, true, "t"},
        {ZKComparisonFactoryTypes::kOrGroup, {"-"}, true, ""},
    };
    for (Case const& c : cases)
    {
        mLog.clear();
        std::unique_ptr<IZKComparison> const built = group(c.type, c.members);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->compare(), c.result) << c.type << " " << c.asked;
        EXPECT_EQ(mLog, c.asked) << c.type;
        // Drops the letters written by compare(), so that only the marks of reset() remain.
        mLog.clear();
        built->reset();
        std::string built_members;
        for (char const* name : c.members)
        {
            // A built member logs "r" on reset even if compare() never got to it. A "-" member was
            // never built, so {"-", "t"} expects a single "r".
            built_members += name[0] == '-' ? "" : "r";
        }
        EXPECT_EQ(mLog, built_members) << "reset reaches every member";
    }
}

// The wrapper stamps GUID 7 on the group, and the group passes that and its table on to its
// members. The first member's own GUID 99 and ownTable are therefore replaced by the time the
// scripted factory reads them.
TEST_F(ZKComparisonFactoryManagerTest, MembersTakeTheGroupsEntityAndTableReplacingTheirOwn)
{
    ZKURefCountedPtr<IZKPropertyMap> const groupTable = newMap();
    ZKURefCountedPtr<IZKPropertyMap> const ownTable = newMap();
    mGroup = describe(ZKComparisonFactoryTypes::kAndGroup);
    ZKURefCountedPtr<IZKPropertyMap> const first = member("t");
    ZKComparisonDescription::writeEntity(*first, ZKEntityHandle(99, nullptr));
    ZKVariableTableRef::write(*first, ownTable.get());
    addToList(*mGroup, first);
    addToList(*mGroup, member("t"));
    ZKVariableTableRef::write(*mGroup, groupTable.get());

    ZKEntityComparisonFactoryManager perEntity(mManager, ZKEntityHandle(7, nullptr));
    std::unique_ptr<IZKComparison> const built(perEntity.create(mGroup));

    ASSERT_NE(built, nullptr);
    EXPECT_EQ(ZKComparisonDescription::readEntity(*mGroup).getGUID(), 7u) << "the stamp stays";
    EXPECT_EQ(mpScripted->guids, (std::vector<unsigned int>{7, 7}));
    EXPECT_EQ(mpScripted->tables, (std::vector<IZKPropertyMap*>{groupTable.get(), groupTable.get()}));

    mpScripted->tables.clear();
    // A null table is handed down as well: the members still carry groupTable from the first
    // build, and the second build must replace it with null.
    ZKVariableTableRef::write(*mGroup, nullptr);
    std::unique_ptr<IZKComparison> const again(mManager.create(mGroup));
    EXPECT_EQ(mpScripted->tables, (std::vector<IZKPropertyMap*>{nullptr, nullptr}));
}

// Descriptions are cached and shared: a table written by one build must not be reached by a later
// build after the table is gone.
TEST_F(ZKComparisonFactoryManagerTest, AStoredTableReadsAsNoneOnceDestroyed)
{
    ZKURefCountedPtr<IZKPropertyMap> description = member("t");
    {
        // This pointer is the table's last owner. The description must not keep the map alive
        // itself, and must read null after the scope instead of a stale pointer.
        ZKURefCountedPtr<IZKPropertyMap> table = newMap();
        ZKVariableTableRef::write(*description, table.get());
        EXPECT_EQ(ZKVariableTableRef::read(*description), table.get());
    }
    EXPECT_EQ(ZKVariableTableRef::read(*description), nullptr);
    std::unique_ptr<IZKComparison> const built(mManager.create(description));
    EXPECT_EQ(mpScripted->tables.back(), nullptr);
}

TEST_F(ZKComparisonFactoryManagerTest, UnbuildableDescriptionsGiveNull)
{
    EXPECT_EQ(mManager.create(newMap()), nullptr) << "no ComparisonType";
    EXPECT_EQ(mManager.create(describe(ZKComparisonFactoryTypes::kTimeOut)), nullptr) << "no factory";
    mManager.addFactory(ZKComparisonFactoryTypes::kTimeOut, nullptr);
    EXPECT_EQ(mManager.create(describe(ZKComparisonFactoryTypes::kTimeOut)), nullptr) << "null factory";
    EXPECT_EQ(mManager.create(ZKURefCountedConstPtr<IZKPropertyMap>()), nullptr);

    // A group kind with no member list isn't a failure like those above: it builds, and answers
    // true as an empty group does.
    std::unique_ptr<IZKComparison> const empty(mManager.create(describe(ZKComparisonFactoryTypes::kOrGroup)));
    ASSERT_NE(empty, nullptr) << "a group without list is empty";
    EXPECT_TRUE(empty->compare());
}

// Adding through the per-entity wrapper reaches the manager underneath. The first factory is
// deleted at once, and a build made directly from mManager uses the second one, which logs to mLog
// and not to otherLog.
TEST_F(ZKComparisonFactoryManagerTest, ASecondFactoryForAKindDeletesTheFirst)
{
    std::string otherLog;
    int deletions = 0;
    mManager.addFactory(ZKComparisonFactoryTypes::kTimeOut, new ScriptedFactory(otherLog, &deletions));
    auto* const second = new ScriptedFactory(mLog, &deletions);
    ZKEntityComparisonFactoryManager perEntity(mManager, ZKEntityHandle());
    perEntity.addFactory(ZKComparisonFactoryTypes::kTimeOut, second);
    EXPECT_EQ(deletions, 1);

    ZKURefCountedPtr<IZKPropertyMap> const description = member("t");
    // member() marks its description as the always-true kind; overwriting the type sends this one
    // to the kTimeOut factory.
    description->setProperty(kComparisonTypeToken, ZKComparisonFactoryTypes::kTimeOut, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison>(mManager.create(description))->compare();
    EXPECT_EQ(mLog, "t");
    EXPECT_EQ(second->guids.size(), 1u);
}
} // namespace
