/*
 * Lets an AI test describe states, comparisons and actions as property maps and watch what the AI
 * system does with them. The fixture's builder methods make the maps, and the factories it
 * registers turn them into objects that write to one shared log. A shared set of tags decides
 * which comparisons hold. Both are used by reference, so a test can change the set and read the
 * log while those objects live.
 */
#pragma once
// Shared pieces of the AI tests: the bus with the engine's and the AI's message types, animals
// built as the game's entity factory builds them (variable table, perception records), a behaviour
// graph stand-in that marks the mirror-tree nodes a test names, and logging tests and actions
// built through the real factory managers.
#include "ai/JVRAISystem.h"
#include "ai/JVRComparisonActionContainerBuilderFactory.h"
#include "ai/JVRMessageTypeRegistry.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTableFactory.h"
#include "animation/tree/ZKBehaviorTree.h"
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "entity/EntityTestSupport.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "entity/ZKPerceptionInfoContainerFactory.h"
#include "logic/rules/IZKActionFactory.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKActionMapFactory.h"
#include "logic/rules/ZKComparisonActionContainerFactory.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/NullBehaviorComponent.h"
#include "support/NullResourceManager.h"
#include "support/RecordingReportWriter.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Marks the mirror nodes whose full names are in active, as the graph marks its active path.
class AITestBehaviorComponent : public NullBehaviorComponent
{
public:
    void updateBehaviorTree(ZKBehaviorNode* root) override { mark(root); }

    // Read at each update, so a test can change the names in between.
    std::set<std::string> active;

private:
    // Goes depth first, a parent before its children, and visits children even below a node that
    // was not marked. It only sets marks and clears none.
    void mark(ZKBehaviorNode* node)
    {
        if (node == nullptr)
        {
            return;
        }
        if (active.contains(node->getFullName().getStr().c_str()))
        {
            node->setActive();
        }
        for (ZKBehaviorNode* const child : node->getChildren())
        {
            mark(child);
        }
    }
};

// Appends its "EventName" to the log when run.
class AITestLogAction : public IZKAction
{
public:
    // The log is held by reference and has to outlive the action; the tag is the action's own
    // copy.
    AITestLogAction(std::vector<std::string>& log, std::string tag) : mLog(log), mTag(std::move(tag)) {}
    void execute() override { mLog.push_back(mTag); }

private:
    std::vector<std::string>& mLog;
    std::string mTag;
};

// Turns a description into a logging action, with the text of its "EventName" as the tag.
class AITestLogActionFactory : public IZKActionFactory
{
public:
    explicit AITestLogActionFactory(std::vector<std::string>& log) : mLog(log) {}
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        // The object is returned as a raw pointer and not kept here, so the caller takes it over.
        return new AITestLogAction(mLog, description->getStringToken(kEventNameToken).getStr().c_str());
    }

private:
    std::vector<std::string>& mLog;
};

// Holds when its "EventName" is in holds; logs "?name" when asked and "reset name" when reset.
class AITestComparison : public IZKComparison
{
public:
    AITestComparison(std::vector<std::string>& log, std::set<std::string> const& holds, std::string tag)
        : mLog(log), mHolds(holds), mTag(std::move(tag))
    {
    }
    // The question is logged before the answer is known, so the log shows which comparisons were
    // reached, and in what order, even when they fail.
    bool compare() override
    {
        mLog.push_back("?" + mTag);
        // Looked up at each call: adding or erasing a tag in the set changes the next answer
        // without building anything again.
        return mHolds.contains(mTag);
    }
    void reset() override { mLog.push_back("reset " + mTag); }

private:
    std::vector<std::string>& mLog;
    std::set<std::string> const& mHolds;
    std::string mTag;
};

// Makes comparisons that all share the fixture's log and its set of holding tags, so a tag used in
// two descriptions is true or false for both.
class AITestComparisonFactory : public IZKComparisonFactory
{
public:
    AITestComparisonFactory(std::vector<std::string>& log, std::set<std::string> const& holds)
        : mLog(log), mHolds(holds)
    {
    }
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        return new AITestComparison(mLog, mHolds,
                                    description->getStringToken(kEventNameToken).getStr().c_str());
    }

private:
    std::vector<std::string>& mLog;
    std::set<std::string> const& mHolds;
};

// Answers look-ups from a map that the test fills itself, so no resource has to be loaded.
class AITestCache : public NullPropertyMapCache
{
public:
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUResourceName const& name) override
    {
        auto const found = descriptions.find(name.getToken().getStr().c_str());
        // The text must match the key exactly; an unknown name gives null.
        return found != descriptions.end() ? found->second : nullptr;
    }
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> descriptions;
};

// Stands still at 0, so no real time enters a test through the timekeeper built on it.
class AITestClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return 0; }
};

class AITest : public EntityTest
{
protected:
    using Vector = ZKURefCountedPtr<IZKPropertyVector>;
    using Map = ZKURefCountedPtr<IZKPropertyMap>;

    AITest()
    {
        // Types come before the factory so that the ids exist when prototypes are made. Both calls
        // go to managers reached through static accessors and run again for each test.
        mTypes.registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mTypes.initMessageFactory(ZKUMessageFactory::getMessageFactory());
        // Takes the null action's type for the logging action, which is why action() below
        // describes its maps with that type.
        mActions.addFactory(ZKActionFactoryTypes::kNullAction, new AITestLogActionFactory(log));
        mComparisons.addFactory(ZKComparisonFactoryTypes::kBoolPropertyComparison,
                                new AITestComparisonFactory(log, holds));
        // A second type with the same logging comparison, so test() can describe either one and
        // holds steers both.
        mComparisons.addFactory(ZKComparisonFactoryTypes::kRandomCountDownComparison,
                                new AITestComparisonFactory(log, holds));
    }

    static Vector vector() { return Vector(new ZKPropertyVector); }
    // The type has to suit T, since nothing here derives one from the other.
    template <class T> static void append(Vector const& list, ZKPropertyType type, T const& value)
    {
        list->addProperty(type,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value));
    }
    static void push(Vector const& list, Map const& map) { append(list, kPropertyType_propertymap, map); }

    // An action that logs tag.
    Map action(char const* tag) const
    {
        Map map = newMap();
        // This type leads to AITestLogActionFactory, registered in the constructor.
        map->setProperty(kActionTypeToken, ZKActionFactoryTypes::kNullAction, kAllocBucketGeneral);
        map->setProperty(kEventNameToken, ZKStringToken(tag), kAllocBucketGeneral);
        return map;
    }
    // A test named tag that holds while tag is in holds.
    Map test(char const* tag, ZKComparisonFactoryTypes::eFactoryTypes type =
                                  ZKComparisonFactoryTypes::kBoolPropertyComparison) const
    {
        Map map = newMap();
        // With either of the two types registered in the constructor, the description becomes an
        // AITestComparison.
        map->setProperty(kComparisonTypeToken, type, kAllocBucketGeneral);
        map->setProperty(kEventNameToken, ZKStringToken(tag), kAllocBucketGeneral);
        return map;
    }
    // A pair of the given tests and actions.
    Vector pair(std::initializer_list<Map> elements) const
    {
        Vector pairVector = vector();
        for (Map const& element : elements)
        {
            // Tests and actions share one flat list in the given order; the type key in each map
            // tells them apart.
            push(pairVector, element);
        }
        return pairVector;
    }
    // A test-to-action component over the pairs.
    Map component(std::initializer_list<Vector> pairs, bool exclusive = false) const
    {
        Vector list = vector();
        for (Vector const& p : pairs)
        {
            // A pair is itself a vector, so it needs the vector type; push() is only for maps.
            append(list, kPropertyType_propertyvector, p);
        }
        Map map = newMap();
        map->setProperty(kComparisonActionPairsToken, list, kAllocBucketGeneral);
        map->setProperty(kExclusiveToken, exclusive, kAllocBucketGeneral);
        return map;
    }
    // A state whose lists each hold one component logging "<name> enter", "... update", "... exit".
    Map state(char const* name, char16_t const* parent = nullptr) const
    {
        Map map = newMap();
        map->setProperty(kControllerNameToken, ZKStringToken(name), kAllocBucketGeneral);
        // Without a parent the property is left out, not set to an empty name.
        if (parent != nullptr)
        {
            map->setProperty(kParentControllerToken, ZKUResourceName(parent), kAllocBucketGeneral);
        }
        // One pass per list: state "Idle" gets actions tagged "Idle enter", "Idle update" and
        // "Idle exit", each under its own key.
        for (auto const& [key, verb] :
             {std::pair{&kOnEnterVectorToken, " enter"}, std::pair{&kOnUpdateVectorToken, " update"},
              std::pair{&kOnExitVectorToken, " exit"}})
        {
            Vector list = vector();
            // The pair holds an action and no test. The joined string is a temporary that lives to
            // the end of this statement, long enough for action() to make its token from it.
            push(list, component({pair({action((std::string(name) + verb).c_str())})}));
            map->setProperty(*key, list, kAllocBucketGeneral);
        }
        return map;
    }
    Map machine(std::initializer_list<Map> states) const
    {
        Vector list = vector();
        for (Map const& s : states)
        {
            // The states stay in the order the test gives them.
            push(list, s);
        }
        Map map = newMap();
        map->setProperty(kSubControllersToken, list, kAllocBucketGeneral);
        return map;
    }

    // An animal named name with its own, family and species variables and the records the game's
    // entity factory gives every animal; graph, when given, becomes its behaviour component.
    IZKEntity& animal(unsigned int guid, char const* name, Map const& family,
                      AITestBehaviorComponent* graph = nullptr, Map own = nullptr)
    {
        ZKURefCountedPtr<ZKEntity> const entity = build(guid, name);
        // A test that passes no own variables gets an empty map, so the property is set either
        // way. The species map below is new and empty for each animal.
        entity->setProperty(kEntityVariablesToken, own ? own : newMap(), kAllocBucketGeneral);
        entity->setProperty(kFamilyVariablesToken, family, kAllocBucketGeneral);
        entity->setProperty(kAnimalVariablesToken, newMap(), kAllocBucketGeneral);
        entity->setProperty(
            kPerceptionInfoContainerToken,
            ZKURefCountedPtr<ZKPerceptionInfoContainer>(ZKPerceptionInfoContainerFactory().create()),
            kAllocBucketGeneral);
        if (graph != nullptr)
        {
            // The raw pointer goes into a counted one, so graph must come from new and the test
            // must not delete it.
            entity->setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(graph),
                                kAllocBucketGeneral);
        }
        ZKEntityHandle handle(entity.get(), &mManager);
        // Made from a handle to the entity, so the three variable maps are set before it; the
        // animal joins the world only once it is complete.
        entity->setProperty(kVariableTableToken, mTables.create(handle), kAllocBucketGeneral);
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        // The local counted pointer ends here, so the reference stays valid only as long as the
        // manager keeps the entity.
        return *entity;
    }
    static IZKPropertyMap& tableOf(IZKEntity& entity)
    {
        // Dereferences without a test, so the entity must have a variable table, as those from
        // animal() do.
        return *entity.getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken);
    }

    // Declared ahead of the factory managers and so destroyed after them, because the logging
    // objects hold references to log and holds.
    std::vector<std::string> log;
    std::set<std::string> holds;
    RecordingReportWriter reports;
    JVRMessageTypeRegistry mTypes;
    ZKActionFactoryManager mActions;
    ZKComparisonFactoryManager mComparisons;
    // The order of these members matters, since they are initialised as declared and destroyed in
    // reverse. mBuilders needs the two managers, mActionMaps needs mBuilders and mContainers,
    // mTime needs mClock, and mSystem needs nearly all of them. Moving one above what it uses
    // would pass on an object not yet built.
    JVRComparisonActionContainerBuilderFactory mBuilders{mComparisons, mActions, mErrors};
    ZKComparisonActionContainerFactory mContainers;
    ZKActionMapFactory mActionMaps{mBuilders, mContainers};
    AITestClock mClock;
    ZKUTimekeeper mTime{mClock, 0};
    AITestCache mCache;
    ZKUGUIDGenerator mGUIDs{5000};
    JVRVariableTableFactory mTables{mErrors};
    JVRAISystem mSystem{mBuilders, mContainers, mTime, mCache, mGUIDs, mActionMaps, mErrors, &reports};
};
