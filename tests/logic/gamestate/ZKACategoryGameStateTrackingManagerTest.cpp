/*
 * Checks that the category manager keeps a separate set of variables for each family, restores it
 * when the family is started again, and carries it through save and load. The tests drive it with
 * three helpers: start() installs a family's tracker, send() dispatches a number that the
 * tracker's operator adds to "Counter", and counter() reads the result back through the tracker
 * manager. One family is active at a time, so send() and counter() act on the one started last.
 */
#include "logic/gamestate/ZKACategoryGameStateTrackingManager.h"
#include "logic/gamestate/GameStateTestSupport.h"
#include "resource/MapServingResourceManager.h"

#include "core/message/ZKUIntMessage.h"
#include "property/keys/ZKUPropKeys.h"
#include <map>

class ZKACategoryGameStateTrackingManagerTest : public GameStateTest
{
protected:
    ZKACategoryGameStateTrackingManagerTest()
    {
        // Served only after mFamilies is constructed, so the manager must fetch the operators
        // later than in its constructor. The operator adds the message's "IntValue" to "Counter".
        mResources.maps[u"GameTasks/Family/AllFamiliesGameStateOperators.pmp"] =
            operators({op(kGameStateOperatorTypeIntMessage, "TestIntMessage",
                          component(kOperatorComponentTypeAddToValueInt)
                              .key("PropertyKey", "Counter")
                              .key("IncrementKey", "IntValue"))});
    }

    void send(int value) { mBus.dispatchMessage(ZKUIntMessage(typeId("TestIntMessage"), value)); }
    // The Family "Counter"; -1 without a tracker or variable.
    int counter() const
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const data = mTrackers.getData(kDataSourceTypeFamily);
        return data ? data->getInt(k("Counter"), -1) : -1;
    }
    // A save whose list holds the given elements.
    ZKURefCountedPtr<IZKPropertyMap> saveOf(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> elements)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& element : elements)
        {
            list->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, element));
        }
        ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
        // The same key that mFamilies is constructed with, so that loading finds the list.
        save->setProperty(kFamilyGameStateListToken, list, kAllocBucketGeneral);
        return save;
    }
    // A saved family, with a "Counter" among its variables unless counter is negative.
    ZKURefCountedPtr<IZKPropertyMap> family(char const* name, int counter)
    {
        ZKURefCountedPtr<IZKPropertyMap> const element = newMap();
        element->setProperty(kIdentifierValueToken, ZKIdentifier(ZKStringToken(name)), kAllocBucketGeneral);
        // A negative counter leaves out the whole variables map, not just the one variable.
        if (counter >= 0)
        {
            ZKURefCountedPtr<IZKPropertyMap> const variables = newMap();
            variables->setProperty(k("Counter"), counter, kAllocBucketGeneral);
            element->setProperty(kPropertyMapValueToken, variables, kAllocBucketGeneral);
        }
        return element;
    }
    void start(char const* family) { mFamilies.createTracker(ZKIdentifier(ZKStringToken(family))); }

    MapServingResourceManager mResources;
    ZKACategoryGameStateTrackingManager mFamilies{
        mTrackers,
        mTrackerFactory,
        kDataSourceTypeFamily,
        mResources,
        ZKUResourceName(u"GameTasks/Family/AllFamiliesGameStateOperators.pmp"),
        kFamilyGameStateListToken,
        mErrors};
};

TEST_F(ZKACategoryGameStateTrackingManagerTest, EachFamilyKeepsItsOwnVariablesAcrossVisits)
{
    start("Lions");
    send(2);
    mFamilies.removeTracker();
    // No family tracker is installed now, hence the -1; the value 2 is kept for the next visit.
    EXPECT_EQ(counter(), -1);
    start("Zebras");
    EXPECT_EQ(counter(), -1) << "another family starts empty";
    send(1);
    EXPECT_EQ(counter(), 1);
    // No removeTracker() this time: starting another family has to put the running one aside
    // itself. Lions returns with 2, and sending 3 makes 5.
    start("Lions");
    EXPECT_EQ(counter(), 2) << "switching without removing keeps the first family's variables too";
    send(3);
    EXPECT_EQ(counter(), 5);

    // Comparing pointers shows that the tracker was not even rebuilt with the same content.
    IZKGameStateTracker const* const installed = mTrackers.getTracker(kDataSourceTypeFamily);
    start("");
    mFamilies.createTracker(ZKIdentifier::sInvalidIdentifier);
    EXPECT_EQ(mTrackers.getTracker(kDataSourceTypeFamily), installed) << "an empty family changes nothing";
}

TEST_F(ZKACategoryGameStateTrackingManagerTest, WithoutTheOperatorsFileTheTrackerHasNoOperators)
{
    // Cleared before the first start, so no operators can have been loaded yet.
    mResources.maps.clear();
    start("Lions");
    send(2);
    ASSERT_NE(mTrackers.getTracker(kDataSourceTypeFamily), nullptr);
    // The tracker exists, but no operator heard the 2, so the variable was never created.
    EXPECT_EQ(counter(), -1);
}

TEST_F(ZKACategoryGameStateTrackingManagerTest, SavesEveryFamilysLiveVariables)
{
    start("Lions");
    send(4);
    start("Zebras");
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mFamilies.saveToPropertyMap(*save);
    // Sent after the save on purpose: Zebras had no counter then, and the 1 still shows up because
    // the save holds the live variables.
    send(1);

    ZKURefCountedPtr<IZKPropertyVector> const list = save->getPropertyVector(kFamilyGameStateListToken);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    // Keyed by name, so the order of the saved list does not matter.
    std::map<std::string, int> counters;
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        auto const saved = static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
        ZKURefCountedPtr<IZKPropertyMap> const variables = saved->getPropertyMap(kPropertyMapValueToken);
        ASSERT_TRUE(variables);
        counters[saved->getPropertyConst<ZKIdentifier>(kIdentifierValueToken).getToken().getStr().c_str()] =
            variables->getInt(k("Counter"), -1);
    }
    EXPECT_EQ(counters, (std::map<std::string, int>{{"Lions", 4}, {"Zebras", 1}})) << "saved by reference";
}

TEST_F(ZKACategoryGameStateTrackingManagerTest, LoadingTakesTheSavedFamiliesFromVersion3)
{
    struct Case
    {
        unsigned int version;
        int lions;
        int zebras;
    };
    // Both rounds use the same manager. Version 2 takes nothing from the save but still drops the
    // old state: the Lions' 7 from the first round becomes -1.
    for (Case const c : {Case{3, 7, 0}, Case{2, -1, 0}})
    {
        mErrors.reports.clear();
        start("Zebras");
        send(1);
        // Covers a family saved twice, one without variables and a map without a name, which is
        // passed over with no report.
        ZKURefCountedPtr<IZKPropertyMap> const save =
            saveOf({family("Lions", 1), family("Zebras", -1), newMap(), family("Lions", 7)});
        save->getPropertyVector(kFamilyGameStateListToken)
            ->addProperty(kPropertyType_int,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, 3));
        mFamilies.loadFromPropertyMap(*save, c.version);
        start("Lions");
        EXPECT_EQ(counter(), c.lions) << c.version << ": the later Lions wins";
        start("Zebras");
        // Adding 0 creates the variable, so an empty start reads 0. Had the 1 sent before loading
        // survived, this would read 1.
        send(0);
        EXPECT_EQ(counter(), c.zebras) << c.version << ": a family saved without variables starts empty";
        // Version 2 never reads the list, so the integer in it goes unreported.
        EXPECT_EQ(mErrors.reports.size(), c.version >= 3 ? 1u : 0u) << "the element that is no map";
    }
}
