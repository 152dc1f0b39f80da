/*
 * Wires real action and comparison managers, state factories and a tree factory to test doubles,
 * so that a state tree's behavior can be read as one string. A test describes a tree with state(),
 * transition() and condition(), turns it into states with build(), flips entries in mSwitches and
 * compares mLog. The log and the switches are shared by reference with every double, so entries
 * from actions and resets appear in the order in which they happened.
 */
#pragma once
// Tree descriptions whose actions log what they do and whose conditions read switches the test
// sets, for the state-tree tests.
#include "logic/MapListTestSupport.h"
#include "logic/rules/ActionTestSupport.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/statemachine/ZKConnectedState.h"
#include "logic/statemachine/ZKConnectedStateTreeFactory.h"
#include "logic/statemachine/ZKStateActionFactory.h"
#include "logic/statemachine/ZKStateMachineIterator.h"
#include "logic/statemachine/ZKStateTransitionFactory.h"
#include "support/RecordingErrorHandler.h"

#include <map>
#include <memory>
#include <string>

// True while its switch is on; its reset is logged as "r<switch> ".
class SwitchComparison final : public IZKComparison
{
public:
    // Keeps references to the map and the log, so both must outlive the comparison. Only the name
    // is its own.
    SwitchComparison(std::map<std::string, bool>& switches, std::string& log, std::string name)
        : mSwitches(switches), mLog(log), mName(std::move(name))
    {
    }
    // operator[] adds a missing switch as false, so one that the test never set reads as off.
    bool compare() override { return mSwitches[mName]; }
    void reset() override { mLog += "r" + mName + " "; }

private:
    std::map<std::string, bool>& mSwitches;
    std::string& mLog;
    std::string mName;
};

class SwitchComparisonFactory final : public IZKComparisonFactory
{
public:
    SwitchComparisonFactory(std::map<std::string, bool>& switches, std::string& log)
        : mSwitches(switches), mLog(log)
    {
    }
    // Returns null for a description without a label. Otherwise the caller owns the new
    // comparison, and equal labels share one switch.
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        ZKStringToken const* const label = description->getPropertyPointerConst<ZKStringToken>(kLabel);
        return label != nullptr ? new SwitchComparison(mSwitches, mLog, label->getStr().c_str()) : nullptr;
    }

private:
    std::map<std::string, bool>& mSwitches;
    std::string& mLog;
};

class StateTreeTest : public PropertyMapTest
{
protected:
    // An existing comparison type is reused as the slot for the switches. condition() writes it,
    // and the constructor registers the switch factory under it.
    static constexpr auto kSwitch = ZKComparisonFactoryTypes::kBoolPropertyComparison;

    StateTreeTest()
    {
        // The null action type serves as the slot for the logging actions in the same way, so
        // action() must write exactly this type.
        mActions.addFactory(ZKActionFactoryTypes::kNullAction, new LoggingActionFactory(mLog));
        mComparisons.addFactory(kSwitch, new SwitchComparisonFactory(mSwitches, mLog));
    }

    // The label is the text to be logged. state() ends it with a space to keep entries apart.
    ZKURefCountedPtr<IZKPropertyMap> action(std::string const& label) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kActionTypeToken, ZKActionFactoryTypes::kNullAction, kAllocBucketGeneral);
        map->setProperty(kLabel, ZKStringToken(label.c_str()), kAllocBucketGeneral);
        return map;
    }
    ZKURefCountedPtr<IZKPropertyMap> condition(std::string const& name) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kComparisonTypeToken, kSwitch, kAllocBucketGeneral);
        map->setProperty(kLabel, ZKStringToken(name.c_str()), kAllocBucketGeneral);
        return map;
    }
    // A transition to target on the switch of that name.
    ZKURefCountedPtr<IZKPropertyMap> transition(char const* target, std::string const& name) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kOutStateIDToken, ZKStringToken(target), kAllocBucketGeneral);
        map->setProperty(kConditionToken, condition(name), kAllocBucketGeneral);
        return map;
    }
    // A state logging "+id ", "~id " and "-id " on enter, update and exit.
    ZKURefCountedPtr<IZKPropertyMap>
    state(char const* id, char const* start = "",
          std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> children = {},
          std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> transitions = {}) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        // The state's own id is stored as a ZKIdentifier, while the start id here and the target
        // in transition() are plain string tokens.
        map->setProperty(kStateIDToken, ZKIdentifier(ZKStringToken(id)), kAllocBucketGeneral);
        map->setProperty(kStartStateIDToken, ZKStringToken(start), kAllocBucketGeneral);
        map->setProperty(kEnterActionToken, action(std::string("+") + id + " "), kAllocBucketGeneral);
        map->setProperty(kUpdateActionToken, action(std::string("~") + id + " "), kAllocBucketGeneral);
        map->setProperty(kExitActionToken, action(std::string("-") + id + " "), kAllocBucketGeneral);
        // A leaf gets no list key at all, in place of an empty list; transitions are handled the
        // same way.
        if (children.size() > 0)
        {
            map->setProperty(kStateListToken, listOf(children), kAllocBucketGeneral);
        }
        if (transitions.size() > 0)
        {
            map->setProperty(kTransitionListToken, listOf(transitions), kAllocBucketGeneral);
        }
        return map;
    }

    // Hands over ownership of the tree. The factories it comes from belong to the fixture.
    std::unique_ptr<ZKConnectedState> build(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        return std::unique_ptr<ZKConnectedState>(mTrees.createStateTree(map));
    }

    // The order of these members matters. They are initialized from top to bottom and the
    // factories are built from the managers above them, so moving mTrees up would pass it objects
    // that do not exist yet.
    std::string mLog;
    std::map<std::string, bool> mSwitches;
    RecordingErrorHandler mErrors;
    ZKActionFactoryManager mActions;
    ZKComparisonFactoryManager mComparisons;
    ZKStateTransitionFactory mTransitionFactory{mComparisons};
    ZKStateActionFactory mActionFactory{mActions};
    ZKConnectedStateTreeFactory mTrees{mTransitionFactory, mActionFactory, mErrors};
};
