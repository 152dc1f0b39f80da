/*
 * Follows descriptions on their way to runnable actions. The manager picks a factory by the
 * description's type, groups send their members back through the same manager, and pair lists are
 * turned into calls on a container builder. Results are checked by the text that logging actions
 * or the recording builder leave behind. Variable tables and entities are checked in the member
 * descriptions, because creation writes them there.
 */
#include "logic/rules/ActionTestSupport.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKActionGroupFactory.h"
#include "logic/rules/ZKActionMapFactory.h"
#include "logic/rules/ZKComparisonActionContainerFactory.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKEntityActionFactoryManager.h"
#include "logic/rules/ZKVariableTableRef.h"

#include <memory>

namespace
{
class ZKActionContainerTest : public ActionTest
{
protected:
    ZKActionContainerTest()
    {
        mActions.addFactory(ZKActionFactoryTypes::kNullAction, new LoggingActionFactory(mLog));
        // The group factory is given the manager it is registered in, so members of any registered
        // type can be built, further groups included.
        mActions.addFactory(ZKActionFactoryTypes::kActionGroup, new ZKActionGroupFactory(mActions));
    }
    ZKURefCountedPtr<IZKPropertyMap>
    group(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> members) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = describe(ZKActionFactoryTypes::kActionGroup);
        ZKURefCountedPtr<IZKPropertyVector> const list = newList();
        for (ZKURefCountedPtr<IZKPropertyMap> const& member : members)
        {
            append(*list, kPropertyType_propertymap, member);
        }
        description->setProperty(kActionListToken, list, kAllocBucketGeneral);
        return description;
    }
    // The result may be null, so a test must expect an action before it executes one.
    std::unique_ptr<IZKAction> build(ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        return std::unique_ptr<IZKAction>(mActions.create(description));
    }

    // Declared before the manager because the registered factory keeps a reference to it; members
    // are destroyed in reverse order, so the log goes last.
    std::string mLog;
    ZKActionFactoryManager mActions;
};

TEST_F(ZKActionContainerTest, TheManagerBuildsOnlyWhatARegisteredFactoryBuilds)
{
    EXPECT_EQ(build(newMap()), nullptr) << "no ActionType";
    EXPECT_EQ(build(describe(ZKActionFactoryTypes::kSendMessage)), nullptr) << "no factory";
    EXPECT_EQ(build(describe(ZKActionFactoryTypes::kNullAction)), nullptr) << "the factory declines";
    // The action lives until the end of this statement, which is long enough to run it once.
    build(labelled("a"))->execute();
    EXPECT_EQ(mLog, "a");

    std::string second;
    mActions.addFactory(ZKActionFactoryTypes::kNullAction, new LoggingActionFactory(second));
    build(labelled("b"))->execute();
    EXPECT_EQ(second, "b") << "the second factory replaced the first";
    // Registering null takes the type out of use, so a description that could be built a moment
    // ago now gives null.
    mActions.addFactory(ZKActionFactoryTypes::kNullAction, nullptr);
    EXPECT_EQ(build(labelled("c")), nullptr) << "a null factory builds nothing";
}

TEST_F(ZKActionContainerTest, AGroupRunsItsMembersInOrderOnceEachAndLeavesOutWhatBuildsNothing)
{
    // The second member has no label, so its factory returns null and the group passes over it.
    // The nested group runs in its place in the order, which gives "abc".
    std::unique_ptr<IZKAction> const actions = build(group(
        {labelled("a"), describe(ZKActionFactoryTypes::kNullAction), labelled("b"), group({labelled("c")})}));
    actions->execute();
    EXPECT_EQ(mLog, "abc");
    mLog.clear();
    // The description carries no list, but an action is still built and can be executed without
    // effect.
    build(describe(ZKActionFactoryTypes::kActionGroup))->execute();
    EXPECT_EQ(mLog, "") << "a group without a list is empty";
}

TEST_F(ZKActionContainerTest, AGroupGivesItsMembersTheLiveEntitysTable)
{
    ZKURefCountedPtr<IZKPropertyMap> const entityTable = newMap();
    IZKEntity& animal = spawn(7, "Panda");
    // The entity and the member start with different tables, so the one read back later shows
    // whether creation replaced it.
    ZKVariableTableRef::write(animal, entityTable.get());
    ZKURefCountedPtr<IZKPropertyMap> const ownTable = newMap();
    ZKURefCountedPtr<IZKPropertyMap> const member = labelled("a");
    ZKVariableTableRef::write(*member, ownTable.get());

    ZKURefCountedPtr<IZKPropertyMap> const orphan = group({member});
    // Built through the plain manager, the group has no entity to take a table from.
    build(orphan);
    EXPECT_EQ(ZKVariableTableRef::read(*member), ownTable.get())
        << "the null handle leaves the member's table";

    ZKURefCountedPtr<IZKPropertyMap> const owned = group({member});
    // The manager bound to the entity writes the entity's handle and table into the member's own
    // description. Both groups share that map, so the change shows in member itself.
    ZKEntityActionFactoryManager(mActions, ZKEntityHandle(&animal, &mManager)).create(owned);
    EXPECT_EQ(ZKVariableTableRef::read(*member), entityTable.get());
    EXPECT_EQ(ZKComparisonDescription::readEntity(*member).getGUID(), 7u);
}

TEST_F(ZKActionContainerTest, AMembersTableThatDiedReadsAsNone)
{
    ZKURefCountedPtr<IZKPropertyMap> table = newMap();
    IZKEntity& animal = spawn(7, "Panda");
    ZKVariableTableRef::write(animal, table.get());
    ZKURefCountedPtr<IZKPropertyMap> const member = labelled("a");
    ZKURefCountedPtr<IZKPropertyMap> const description = group({member});
    ZKEntityActionFactoryManager(mActions, ZKEntityHandle(&animal, &mManager)).create(description);
    // This drops the last counted reference, so the table is deleted. The references written into
    // the entity and the member do not keep it alive, and both must read as null afterwards.
    table = nullptr;
    EXPECT_EQ(ZKVariableTableRef::read(*member), nullptr);
    EXPECT_EQ(ZKVariableTableRef::read(animal), nullptr);
}

TEST_F(ZKActionContainerTest, PairsBecomeTestsActionsAndNames)
{
    RecordingBuilder builder;
    ZKURefCountedPtr<IZKPropertyMap> const table = newMap();
    builder.expectedTable = table.get();
    ZKURefCountedPtr<IZKPropertyMap> const test = labelled("t");
    // The label helper has already given this map an action type. With a comparison type as well
    // it is taken as a test, not as an action.
    test->setProperty(kComparisonTypeToken, ZKComparisonFactoryTypes::kTimeOut, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const first = newList();
    append(*first, kPropertyType_propertymap, test);
    // A bare string in a pair becomes the pair's name.
    append(*first, kPropertyType_stringtoken, ZKStringToken("Greet"));
    append(*first, kPropertyType_propertymap, labelled("a"));
    // Neither a map nor a string: it is passed over and leaves no trace in the log.
    append(*first, kPropertyType_int, 5);
    ZKURefCountedPtr<IZKPropertyVector> const pairs = newList();
    append(*pairs, kPropertyType_propertyvector, first);
    // An empty pair is still announced to the builder, hence the second "pair/2 " with nothing
    // after it.
    append(*pairs, kPropertyType_propertyvector, newList());

    ZKEntityHandle entity(&spawn(9), &mManager);
    ZKComparisonActionContainerFactory factory;
    std::unique_ptr<IZKResettableAction> const container(factory.create(builder, entity, pairs, *table));
    EXPECT_NE(container, nullptr);
    EXPECT_EQ(builder.log, "pair/2 test:t@9 name:Greet action:a@9 pair/2 done ");
    EXPECT_EQ(factory.create(builder, entity, nullptr, *table), nullptr);
}

class KeyFromLabel final : public IZKActionMapKeyCreator<ZKIdentifier>
{
public:
    // Returns false without touching out when the element has no label; the map then leaves that
    // element out.
    bool createKey(IZKPropertyMap const& element, ZKIdentifier& out) override
    {
        ZKStringToken const* const label = element.getPropertyPointerConst<ZKStringToken>(kLabel);
        if (label != nullptr)
        {
            out = ZKIdentifier(*label);
        }
        return label != nullptr;
    }
};

TEST_F(ZKActionContainerTest, AnActionMapKeysAContainerForEveryElementWithAKey)
{
    RecordingBuilderFactory builders;
    ZKComparisonActionContainerFactory containers;
    ZKActionMapFactory factory(builders, containers);
    ZKURefCountedPtr<IZKPropertyMap> const table = newMap();
    builders.builder.expectedTable = table.get();
    KeyFromLabel keys;
    // The pair list is present but empty, which is enough for a container to be built for the
    // element.
    auto element = [&](char const* key, bool exclusive)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = labelled(key);
        map->setProperty(kExclusiveToken, exclusive, kAllocBucketGeneral);
        map->setProperty(kComparisonActionPairsToken, newList(), kAllocBucketGeneral);
        return map;
    };
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    // A missing list gives no map at all, while the empty list below gives a map of size 0 and no
    // builder is asked for.
    EXPECT_EQ(factory.create<ZKIdentifier>(ZKEntityHandle(), description, *table, keys), nullptr)
        << "no list";
    ZKURefCountedPtr<IZKPropertyVector> const list = newList();
    description->setProperty(kComparisonActionListToken, list, kAllocBucketGeneral);
    std::unique_ptr<ZKActionMap<ZKIdentifier>> const empty(
        factory.create<ZKIdentifier>(ZKEntityHandle(), description, *table, keys));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(builders.created, 0);

    ZKURefCountedPtr<IZKPropertyMap> const unpaired = labelled("Bare");
    append(*list, kPropertyType_propertymap, element("Calm", false));
    append(*list, kPropertyType_propertymap, element("Alert", true));
    // This element has no label and so no key. The next one has a key but no pair list, so it
    // enters the map without a container.
    append(*list, kPropertyType_propertymap, newMap());
    append(*list, kPropertyType_propertymap, unpaired);
    std::unique_ptr<ZKActionMap<ZKIdentifier>> const map(
        factory.create<ZKIdentifier>(ZKEntityHandle(), description, *table, keys));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->size(), 3u) << "the element without a key is left out";
    EXPECT_TRUE(map->contains(ZKIdentifier(ZKStringToken("Bare")))) << "no pairs, yet the key is taken";
    // One builder serves the whole map: it is fetched once, makes the containers for Calm and
    // Alert, and is given back once.
    EXPECT_EQ(builders.created, 1);
    EXPECT_EQ(builders.destroyed, 1);
    ASSERT_EQ(builders.builder.handedOut.size(), 2u);
    EXPECT_FALSE(builders.builder.handedOut[0]->exclusive);
    EXPECT_TRUE(builders.builder.handedOut[1]->exclusive) << "Alert";
    // A key without a container and a key that was never added must both be accepted and do
    // nothing; the test passes if the two calls return.
    map->execute(ZKIdentifier(ZKStringToken("Bare")));
    map->execute(ZKIdentifier(ZKStringToken("Unknown")));
}
} // namespace
