/*
 * Builds a fixed world that a benchmark can step one frame at a time. Small stub services give the
 * perception controllers constant answers, so the time measured is mostly their own work. The
 * constructor registers message types, fills the entity manager with objects and then creates one
 * controller for each animal; frame() advances the clock and updates the controllers in order. The
 * services are members that the factory is given, so they have to outlive it and its controllers,
 * and the destructor takes things down in that order.
 */
#pragma once
// The world of the perception benchmarks: 100 perceivable objects of the kinds an exhibit holds,
// spread over 20 m, and 20 animals whose perception controllers know them all.
#include "ai/JVRAnimalRecordFactory.h"
#include "ai/JVRMessageTypeRegistry.h"
#include "ai/JVRPerceptionController.h"
#include "ai/JVRPerceptionControllerFactory.h"
#include "ai/JVRPerformancePointManager.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTableFactory.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/platform/SALWii.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/IZKHeadlookInfo.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/ZKHeadlookInfoFactory.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "entity/ZKPerceptionInfoContainerFactory.h"
#include "game/entity/IZKInteractionManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "physics/IZKNavigationManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/ArenaAllocations.h"
#include "support/NullBehaviorComponent.h"
#include "support/NullResourceManager.h"
#include "support/PropertyRuntime.h"
#include "support/RecordingErrorHandler.h"

#include <iterator>
#include <memory>
#include <vector>

// Animals take GUIDs 1 to kAnimals and objects start at 1000, so this has to stay below 1000 to
// keep the two ranges apart.
constexpr unsigned int kAnimals = 20;
constexpr unsigned int kObjects = 100;
// Frames to run before measuring. With the controllers refreshing on a five-frame schedule, 25
// frames cover five full rounds.
constexpr unsigned int kWarmFrames = 25;

// Time moves by 1/30 s when update() is called and at no other moment, so results do not depend on
// how fast the machine runs. After 25 frames the clock reads about 0.83 s.
class PerceptionBenchClock final : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return mNow; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override { mNow += 1.0f / 30.0f; }

private:
    float mNow = 0.0f;
};

// Every object is reachable.
class PerceptionBenchNavigation final : public IZKNavigationManager
{
public:
    void addNavShape(ZKUVector3 const&, float, ZKURefCountedPtr<IZKPropertyVector> const&,
                     ZKURefCountedPtr<IZKPropertyVector> const&, ZKUVector3 const*, ZKEntityHandle const&,
                     ZKEntityHandle const&, bool, bool, eNavShapeType, bool, eNavSystemShapeCategories, int,
                     int, int, int, float const&, bool const&) override
    {
    }
    void addCullingShape(ZKEntityHandle const&, ZKEntityHandle const&, ZKUVector3 const&, float,
                         eNavShapeType) override
    {
    }
    void constructNavFeelers(ZKULineSegment const*, float const&, ZKUTransform const&, bool) override {}
    void removeNavShape(ZKEntityHandle const&, ZKEntityHandle const&) override {}
    void addTreeInfo(ZKEntityHandle const&) override {}
    // The answer has two parts: the return value and the diameter written through the reference.
    // Both are constant, so no path search enters the timing.
    bool isReachable(ZKEntityHandle const&, float& diameter) const override
    {
        diameter = 1.0f;
        return true;
    }
};

// No interactions.
class PerceptionBenchInteractions final : public IZKInteractionManager
{
public:
    // The lookups and add() return null, so a caller sees an exhibit in which no interaction
    // exists or can be started.
    IZKEntityInteraction* add(ZKEntityHandle const&, ZKEntityHandle const&, Type) override { return nullptr; }
    void remove(IZKEntityInteraction*) override {}
    IZKEntityInteraction* findByInitiator(ZKEntityHandle const&, Type) override { return nullptr; }
    IZKEntityInteraction* findByTarget(ZKEntityHandle const&, Type) override { return nullptr; }
    IZKEntityInteraction* find(ZKEntityHandle const&, ZKEntityHandle const&, Type, Type) override
    {
        return nullptr;
    }
    void reset() override {}
};

// One object plays both the setting and the manager that hands it out, so getSetting() can return
// the object itself. Apart from the entity manager, the services it is asked for are null or
// empty.
class PerceptionBenchSetting final : public IZKSetting, public IZKSettingManager
{
public:
    explicit PerceptionBenchSetting(IZKEntityMgr& entities) : mEntities(entities) {}
    IZKEntityMgr* getEntityManager() const override { return &mEntities; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }
    // The interface wants a mutable setting from a const method, hence the cast. The object itself
    // is a non-const member of the world, so writing through the returned pointer is allowed by
    // the language.
    IZKSetting* getSetting() const override { return const_cast<PerceptionBenchSetting*>(this); }
    bool hasSetting() const override { return true; }

private:
    // A reference and not an owner: the entity manager has to outlive this object, which the
    // member order in PerceptionBenchWorld ensures.
    IZKEntityMgr& mEntities;
};

// Returns a new map on each call, owned by the returned pointer, so two entities do not share
// properties by accident.
inline ZKURefCountedPtr<IZKPropertyMap> perceptionBenchMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// 100 perceivable objects of the kinds an exhibit holds, spread over 20 m, and 20 animals that
// perceive them all.
struct PerceptionBenchWorld
{
    // The order matters: the property runtime and the platform layer come first, then the message
    // types, then the entities and controllers that make use of them.
    PerceptionBenchWorld()
    {
        propertyRuntime();
        // Installs the address of a member as the global instance. The destructor sets it back to
        // null so that no pointer to a destroyed world remains for the next benchmark.
        SAL::setInstance(&sal);
        ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        JVRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // The objects cycle through these eight kinds. 100 is 12 * 8 + 4, so the first four kinds
        // get 13 objects each and the last four get 12.
        ePerceptionInfoTypes const kinds[] = {ePerceptionInfo_Toy,        ePerceptionInfo_Food,
                                              ePerceptionInfo_DrinkPoint, ePerceptionInfo_SleepPoint,
                                              ePerceptionInfo_HidePoint,  ePerceptionInfo_PerformancePoint,
                                              ePerceptionInfo_PacePoint,  ePerceptionInfo_GrazePoint};
        for (unsigned int i = 0; i < kObjects; ++i)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map = perceptionBenchMap();
            map->setProperty(kGUIDToken, 1000 + i, kAllocBucketGeneral);
            map->setProperty(kPerceivableToken, true, kAllocBucketGeneral);
            map->setProperty(kPerceptionInfoTypeToken, static_cast<int>(kinds[i % std::size(kinds)]),
                             kAllocBucketGeneral);
            ZKURefCountedPtr<IZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
            // Lays the objects out on a grid with 2 m between neighbours, centred on the origin.
            // Object 37 is in column 7 and row 3, so x = 14 - 9 = 5 and z = 6 - 9 = -3. The 100
            // objects fill -9 to 9 on both axes; more would add rows beyond z = 9.
            float const x = static_cast<float>(i % 10) * 2.0f - 9.0f;
            float const z = static_cast<float>(i / 10) * 2.0f - 9.0f;
            entity->setWorldTranslation(ZKUVector3(x, 0.0f, z));
            // The manager adopts the entity first and then announces it to the world. The GUID,
            // type and position are set by then, so whoever reacts to the addition finds them
            // complete.
            manager.adopt(entity);
            manager.addEntityToWorld(*entity);
        }
        // The animals come after the objects, so each controller is created in a world that is
        // already populated.
        for (unsigned int a = 0; a < kAnimals; ++a)
        {
            controllers.emplace_back(perceiver(1 + a));
        }
    }
    // Controllers go first, since they use the factory's services and the entities. The message
    // types and the platform instance are released after the entities, whose removal may still
    // need them.
    ~PerceptionBenchWorld()
    {
        controllers.clear();
        factory.reset();
        manager.deleteAllEntities(true);
        ZKUMessageTypeManager::shutdown();
        SAL::setInstance(nullptr);
    }
    // Builds an animal and returns its controller, which the caller must own. The steps depend on
    // one another: the record factory needs the container, the variable table needs a handle, and
    // the controller needs them all. Unlike the objects, the animal is adopted but not passed to
    // addEntityToWorld().
    JVRPerceptionController* perceiver(unsigned int guid)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = perceptionBenchMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        // Each variable scope gets its own empty map, so a value written to one scope does not
        // show up in another.
        for (ZKPropertyKey const* key :
             {&kEntityVariablesToken, &kFamilyVariablesToken, &kAnimalVariablesToken})
        {
            map->setProperty(*key, perceptionBenchMap(), kAllocBucketGeneral);
        }
        ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
        // This one container is shared: it is stored on the entity, filled by the record factory
        // and passed to the controller, so they work on the same records.
        ZKURefCountedPtr<ZKPerceptionInfoContainer> const container(
            ZKPerceptionInfoContainerFactory().create());
        entity->setProperty(kPerceptionInfoContainerToken, container, kAllocBucketGeneral);
        entity->setProperty(kBehaviorComponentToken,
                            ZKURefCountedPtr<IZKBehaviorComponent>(new NullBehaviorComponent),
                            kAllocBucketGeneral);
        entity->setProperty(kHeadlookInfoToken,
                            ZKURefCountedPtr<IZKHeadlookInfo>(ZKHeadlookInfoFactory().create()),
                            kAllocBucketGeneral);
        JVRAnimalRecordFactory().addRecords(*entity, container);
        ZKEntityHandle handle(entity.get(), &manager);
        ZKURefCountedPtr<IZKPropertyMap> const table = tables.create(handle);
        // Storing the table on the entity keeps it alive after this function's own pointer is
        // gone, which matters because the controller is given it by reference.
        entity->setProperty(kVariableTableToken, table, kAllocBucketGeneral);
        manager.adopt(entity);
        IJVRAISubControllerFactory::Args const args{bus, handle, *table, container, nullptr};
        // The factory returns a base type and the cast is not checked at run time. It holds
        // because the factory used here is the one for perception controllers.
        return static_cast<JVRPerceptionController*>(factory->createController(args));
    }
    // The clock moves before any controller runs, so the controllers see the same time within a
    // frame.
    void frame()
    {
        clock.update();
        for (auto const& controller : controllers)
        {
            controller->update();
        }
    }

    // Members are constructed from top to bottom and destroyed in reverse, and later ones are
    // initialised from earlier ones: the manager from the bus, the points from the bus and
    // interactions. Reordering them could hand out objects that are not yet constructed.
    SALWii sal;
    ZKUMessageManager bus;
    TestEntityMgr manager{bus};
    RecordingErrorHandler errors;
    PerceptionBenchClock clock;
    PerceptionBenchNavigation navigation;
    PerceptionBenchInteractions interactions;
    JVRPerformancePointManager points{bus, interactions};
    PerceptionBenchSetting setting{manager};
    NullResourceManager resources;
    // The starting value lies above the GUIDs assigned by hand, which are 1 to 20 for animals and
    // 1000 to 1099 for objects.
    ZKUGUIDGenerator guids{5000};
    JVRVariableTableFactory tables{errors};
    // Held by pointer so that the destructor can release it early, while the services it was built
    // from still exist.
    std::unique_ptr<JVRPerceptionControllerFactory> factory =
        std::make_unique<JVRPerceptionControllerFactory>(
            bus, JVRPerceptionControllerFactory::Services{clock, setting, resources, interactions, navigation,
                                                          guids, points, errors, nullptr});
    std::vector<std::unique_ptr<JVRPerceptionController>> controllers;
};
