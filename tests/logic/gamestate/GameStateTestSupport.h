/*
 * Descriptions flow one way through the fixture. A test composes them with component() and op(),
 * lists them with operators() and hands the result to install(), which has the tracker built and
 * puts it in the manager. Messages sent on the bus then drive the operators, and watch() counts
 * the updates of a variable. build() takes a shorter path and makes a single component without an
 * operator or tracker.
 */
#pragma once
// Shared pieces of the game-state tests: the task change manager on the test bus, the tracker
// manager, and the component and operator factories filled by their registrars, as the task
// system will hold them; descriptions built in code; observers that count their updates.
#include "core/string/ZKIdentifier.h"
#include "entity/EntityTestSupport.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/gamestate/IZKObserver.h"
#include "logic/gamestate/ZKAGameStateOperatorComponentFactory.h"
#include "logic/gamestate/ZKAGameStateOperatorFactory.h"
#include "logic/gamestate/ZKAGameStateOperatorRegistrar.h"
#include "logic/gamestate/ZKAGameStateTracker.h"
#include "logic/gamestate/ZKAGameStateTrackerFactory.h"
#include "logic/gamestate/ZKAGameStateTrackerManager.h"
#include "logic/gamestate/ZKANullGameStateOperatorLogger.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryRegistrar.h"
#include "logic/gamestate/ZKATaskChangeManager.h"
#include "logic/gamestate/ZKObservablePropertyKey.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/eGameStateOperatorType.h"
#include "property/keys/eOperatorComponentType.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/eArithmeticTestType.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A description under construction.
class Description
{
public:
    // Holds the map by counted pointer, so copies of a Description share one map and a set() on
    // one shows in the other.
    explicit Description(ZKURefCountedPtr<IZKPropertyMap> map) : mMap(std::move(map)) {}

    // Returns the object itself so that calls can be chained, also on a temporary.
    template <class T> Description& set(char const* key, T const& value)
    {
        mMap->setProperty(ZKPropertyKey(ZKStringToken(key)), value, kAllocBucketGeneral);
        return *this;
    }
    // Stores a key as the value: key("PropertyKey", "Counter") makes "PropertyKey" refer to the
    // variable "Counter".
    Description& key(char const* key, char const* named)
    {
        return set(key, ZKPropertyKey(ZKStringToken(named)));
    }
    Description& child(Description const& child) { return set("OperatorComponent", child.mMap); }
    // Several components go as a vector under a plural key, in the order given, while child()
    // stores one map under the singular key.
    Description& children(std::initializer_list<Description> children)
    {
        ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
        for (Description const& child : children)
        {
            // The type tag is passed apart from the value and has to name what the value holds,
            // here a property map.
            list->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, child.mMap));
        }
        return set("OperatorComponents", list);
    }
    ZKURefCountedPtr<IZKPropertyMap> const& map() const { return mMap; }

private:
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};

// Counts its updates and writes its name to a shared log.
class CountingObserver : public IZKObserver
{
public:
    explicit CountingObserver(std::string name = "", std::vector<std::string>* log = nullptr)
        : mName(std::move(name)), mLog(log)
    {
    }
    void update(IZKObservable const*) override
    {
        ++updates;
        // Without a log the observer only counts.
        if (mLog != nullptr)
        {
            mLog->push_back(mName);
        }
    }

    int updates = 0;

private:
    std::string mName;
    // Not owned, so the log has to outlive the updates.
    std::vector<std::string>* mLog;
};

class GameStateTest : public EntityTest
{
protected:
    // The body runs after all members are built, so these types enter mKeyTypes once the registrar
    // has already been given it. A test that uses another variable adds it with declare().
    GameStateTest()
    {
        registerTypes(30000, {"TestIntMessage", "TestMapMessage", "TestOtherMessage"});
        declare("Counter", kPropertyType_int);
        declare("Score", kPropertyType_float);
        declare("Seen", kPropertyType_propertyvector);
        declare("EntityHandle", kPropertyType_EntityHandle);
        declare("Details", kPropertyType_propertymap);
        declare("GUID", kPropertyType_UnsignedInt);
        declare("IntValue", kPropertyType_int);
    }

    static ZKPropertyKey k(char const* text) { return ZKPropertyKey(ZKStringToken(text)); }
    void declare(char const* key, ZKPropertyType type) { mKeyTypes.emplace(k(key), type); }

    Description description() { return Description(newMap()); }
    Description component(eOperatorComponentType type)
    {
        return description().set("OperatorComponentType", type);
    }
    // An operator description listening to the message type of the given name.
    Description op(eGameStateOperatorType type, char const* message, Description const& root)
    {
        // The chain ends in a reference to a temporary, so the return makes a copy, which keeps
        // the map alive.
        return description()
            .set("GameStateOperatorType", type)
            .set("MessageTypeId", typeId(message))
            .set("OperatorID", ZKIdentifier(ZKStringToken("TestOperator")))
            .child(root);
    }
    // An operators map listing the descriptions under "GameStateOperators".
    ZKURefCountedPtr<IZKPropertyMap> operators(std::initializer_list<Description> ops)
    {
        Description list = description();
        ZKURefCountedPtr<IZKPropertyVector> elements(new ZKPropertyVector);
        for (Description const& o : ops)
        {
            elements->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, o.map()));
        }
        list.set("GameStateOperators", elements);
        return list.map();
    }

    // A tracker for source installed in the manager, with the given operators.
    IZKGameStateTracker& install(ZKDataSourceType source,
                                 ZKURefCountedConstPtr<IZKPropertyMap> const& ops = nullptr)
    {
        // Without ops the factory gets a null map.
        IZKGameStateTracker* const tracker = mTrackerFactory.createGameStateTracker(source, ops);
        // Nothing here deletes the tracker: the raw pointer goes to the manager, and the reference
        // returned holds only as long as the tracker does.
        mTrackers.insertTracker(source, tracker);
        return *tracker;
    }
    // An observer of the variable, counting its updates.
    CountingObserver& watch(ZKDataSourceType source, char const* key)
    {
        // Each observer is allocated on its own, so the attached pointer and the returned
        // reference stay valid when the vector grows.
        mObservers.push_back(std::make_unique<CountingObserver>(key));
        ZKObservablePropertyKey(mChanges, source, k(key)).attach(mObservers.back().get());
        return *mObservers.back();
    }
    std::unique_ptr<IZKGameStateOperatorComponent> build(Description const& d)
    {
        // The factory returns a raw pointer, which the caller owns through the unique_ptr.
        return std::unique_ptr<IZKGameStateOperatorComponent>(mComponents.createComponent(d.map(), mLogger));
    }

    // The order of the members matters, because later ones take earlier ones in their
    // constructors: the component registrar needs mKeyTypes, mTrackers and mComponents, and the
    // tracker factory needs mChanges and mOperators. Moving one up would pass on an object that is
    // not yet built.
    ZKPropertyKeyToTypeMap mKeyTypes;
    ZKATaskChangeManager mChanges{mBus};
    ZKAGameStateTrackerManager mTrackers;
    ZKAGameStateOperatorComponentFactory mComponents;
    ZKAOperatorComponentFactoryRegistrar mComponentRegistrar{mComponents, mKeyTypes, mTrackers, mErrors};
    ZKAGameStateOperatorFactory mOperators;
    ZKAGameStateOperatorRegistrar mOperatorRegistrar{mOperators, mBus, mComponents, mErrors};
    ZKAGameStateTrackerFactory mTrackerFactory{mChanges, mOperators};
    ZKANullGameStateOperatorLogger mLogger;
    std::vector<std::unique_ptr<CountingObserver>> mObservers;
};
