#pragma once
// Shared pieces of the task-system tests: a resource manager serving maps by name, task
// descriptions and state trees built in code, tasks whose state machine logs "+id " on entering its
// one state and "-id " on leaving it, and a log of the property-map messages sent.
#include "entity/ZKEntityDataSourceRegistry.h"
#include "logic/MapListTestSupport.h"
#include "logic/gamestate/GameStateTestSupport.h"
#include "logic/rules/ActionTestSupport.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/ZKATokenConstants.h"
#include "support/NullResourceManager.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Serves the maps it was given, by resource name.
class MapResourceManager : public NullResourceManager
{
public:
    void add(char16_t const* name, ZKURefCountedPtr<IZKPropertyMap> map) { mMaps[name] = std::move(map); }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        auto const found = mMaps.find(name.getStr().c_str());
        return found != mMaps.end() ? found->second.get() : nullptr;
    }

private:
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> mMaps;
};

// Keeps the type and payload of every property-map message of the given types.
class SentMaps : public ZKUListener
{
public:
    SentMaps(IZKUMessageHandler& bus, std::initializer_list<unsigned int> types) : ZKUListener(bus)
    {
        for (unsigned int type : types)
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        sent.emplace_back(message.getTypeId(), map != nullptr ? map->clonePropMap() : nullptr);
    }

    std::vector<std::pair<unsigned int, ZKURefCountedPtr<IZKPropertyMap>>> sent;
};

class TaskSystemTest : public GameStateTest
{
protected:
    TaskSystemTest()
    {
        mActions.addFactory(ZKActionFactoryTypes::kNullAction, new LoggingActionFactory(mLog));
        declare("Hearts", kPropertyType_int);
        Description constants = description();
        constants.set("Threshold25", 25).set("Step25", 25).set("Threshold10", 10).set("Step10", 10);
        mResources.add(u"Economy/TokenConstants.pmp", constants.map());
        mTokenConstants.initializeTokenConstants(mResources);
    }

    static ZKIdentifier tag(char const* text) { return ZKIdentifier(ZKStringToken(text)); }

    ZKURefCountedPtr<IZKPropertyMap> loggingAction(std::string const& label)
    {
        return description()
            .set("ActionType", ZKActionFactoryTypes::kNullAction)
            .set("Label", ZKStringToken(label.c_str()))
            .map();
    }
    // A one-state tree, served under the name "Trees/<id>", that logs "+id " and "-id ".
    ZKUResourceName tree(char const* id)
    {
        std::u16string name = u"Trees/";
        for (char const* c = id; *c != '\0'; ++c)
        {
            name += static_cast<char16_t>(*c);
        }
        Description state = description();
        state.set("StateID", tag(id))
            .set("EnterAction", loggingAction(std::string("+") + id + " "))
            .set("UpdateAction", loggingAction(""))
            .set("ExitAction", loggingAction(std::string("-") + id + " "));
        mResources.add(name.c_str(), state.map());
        return ZKUResourceName(name.c_str());
    }
    // A task description with the id, the tags and a state machine logging under the id.
    Description task(char const* id, std::initializer_list<char const*> tags)
    {
        ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
        for (char const* t : tags)
        {
            list->addProperty(
                kPropertyType_Identifier,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, tag(t)));
        }
        return description()
            .set("TaskID", tag(id))
            .set("TaskSearchTags", list)
            .set("TaskStateMachine", tree(id));
    }
    // Task data listing the descriptions under "TaskDataList".
    ZKURefCountedPtr<IZKPropertyMap> taskData(std::initializer_list<Description> tasks)
    {
        ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
        for (Description const& t : tasks)
        {
            list->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, t.map()));
        }
        return description().set("TaskDataList", list).map();
    }
    // How many state machines of the id run: entries less exits.
    int running(char const* id) const
    {
        return count(std::string("+") + id + " ") - count(std::string("-") + id + " ");
    }
    int count(std::string const& entry) const
    {
        int n = 0;
        for (std::size_t at = mLog.find(entry); at != std::string::npos; at = mLog.find(entry, at + 1))
        {
            ++n;
        }
        return n;
    }
    void send(char const* type, Description const& payload)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(typeId(type), payload.map()));
    }

    std::string mLog;
    MapResourceManager mResources;
    ZKActionFactoryManager mActions;
    ZKComparisonFactoryManager mComparisons;
    ZKEntityDataSourceRegistry mRegistry;
    ZKATokenConstants mTokenConstants;
};
