/*
 * Exercises the entity manager through its public calls, with a factory, an instance data store
 * and a data copier that record or simplify their work. A test builds its manager with the clock
 * it wants, creates entities from property maps, and then compares the life-cycle lines logged
 * from the message bus and the entries logged by the instance data store. Destroying an entity
 * only queues it and the next update deletes it, so the tests look at the state on both sides of
 * that update. Logs are cleared between phases to keep the comparisons apart.
 */
#include "entity/IZKEntityCollector.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "game/animal/IQXEntityInstanceDataCopier.h"
#include "game/entity/GameEntityTestSupport.h"
#include "game/entity/IZKEntityFactory.h"
#include "game/entity/QXEntityMgr.h"
#include "game/setting/NullInstanceDataManager.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

// Builds the creation map itself into an entity, then one sub-entity per map of its "Entities".
class QXEntityMgrTestFactory final : public IZKEntityFactory
{
public:
    using Builder = std::function<ZKURefCountedPtr<ZKEntity>(ZKURefCountedPtr<IZKPropertyMap> const&)>;
    explicit QXEntityMgrTestFactory(Builder build) : mBuild(std::move(build)) {}
    IZKEntity* createEntity(ZKURefCountedPtr<IZKPropertyMap> map, ZKIdentifier const& groupId, IZKEntityGroup& group,
                            unsigned int const& parentGUID, IZKEntityMgr& entityMgr) override
    {
        // A map with the no-draw flag stands for a creation that fails: nothing is built, grouped
        // or kept, and the caller gets null.
        if (!map || map->getBool(kNoDrawToken, false))
        {
            return nullptr;
        }
        // Written before the build, so that the entity already finds its parent's GUID in its map.
        map->setProperty(kParentGUIDToken, parentGUID, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> entity = mBuild(map);
        group.addEntityToGroup(entity.get());
        // The function returns a bare pointer and the local reference ends with it, so this one
        // keeps the entity alive until release().
        mMade.push_back(entity);
        if (ZKURefCountedPtr<IZKPropertyVector> const children = map->getPropertyVector(kEntitiesToken, nullptr))
        {
            for (PropertyTypeValuePair const& child : *children)
            {
                // Children join the same group as their parent, after it, and get its id as their
                // parent GUID. Each element has to hold a property map, because the result of
                // tryGet is dereferenced at once. A map without a list of entities ends the
                // recursion.
                createEntity(*child.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>(), groupId, group,
                             entity->getId(), entityMgr);
            }
        }
        return entity.get();
    }
    void setCreatingInNursery(bool) override {}
    // Lets go of the entities once the manager holds them.
    void release() { mMade.clear(); }

private:
    Builder mBuild;
    std::vector<ZKURefCountedPtr<ZKEntity>> mMade;
};

// Names the entities attached to its owner.
class QXEntityMgrTestAttachments final : public IZKEntityAttachmentComponent
{
public:
    IZKAttachment* getFirstAttachment(ZKStringToken const&) override { return nullptr; }
    IZKAttachment* getFirstAttachment(IZKAttachment::AttachmentSystemType) override { return nullptr; }
    void addAttachment(IZKAttachment*) override {}
    bool dropAttachment(IZKAttachment*, bool) override { return false; }
    void collectEntitiesAttachedTo(IZKEntityCollector& collector) override
    {
        for (IZKEntity* child : children)
        {
            collector.add(child);
        }
    }
    void notifyEntityAddedToWorld() override { ++added; }
    void notifyEntityRemovedFromWorld() override {}
    void destroyAllAttachments() override { ++destroyed; }

    // Bare pointers that own nothing. A test fills them in after creation, since the entities do
    // not exist before.
    std::vector<IZKEntity*> children;
    int added = 0;
    int destroyed = 0;
};

// Turns each call into a line of text in one shared log, so that a test checks the order of
// additions and removals as well as their arguments.
class QXEntityMgrTestInstances final : public NullInstanceDataManager
{
public:
    void addEntityInstance(ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> map) override
    {
        // The GUID is read from the map handed over, so the line shows which entity the saved data
        // belongs to.
        log.push_back("add " + std::string(name.getStr().c_str()) + " " + std::to_string(map->getUnsignedInt(kGUIDToken)));
    }
    void removeEntityInstanceByGUID(ZKStringToken const& name, unsigned int guid) override
    {
        log.push_back("remove " + std::string(name.getStr().c_str()) + " " + std::to_string(guid));
    }
    void removeBuildData(unsigned int guid) override { log.push_back("remove build " + std::to_string(guid)); }

    std::vector<std::string> log;
};

// Makes the copy from the entity's GUID alone. With the fixture's function the result is a fresh
// description, so no other property of the entity carries over.
class QXEntityMgrTestCopier final : public IQXEntityInstanceDataCopier
{
public:
    explicit QXEntityMgrTestCopier(std::function<ZKURefCountedPtr<IZKPropertyMap>(unsigned int)> make)
        : mMake(std::move(make))
    {
    }
    ZKURefCountedPtr<IZKPropertyMap> copy(IZKPropertyMap const& entity) override
    {
        return mMake(entity.getUnsignedInt(kGUIDToken));
    }

private:
    std::function<ZKURefCountedPtr<IZKPropertyMap>(unsigned int)> mMake;
};

class QXEntityMgrTest : public EntityTest
{
protected:
    QXEntityMgr& manager(IZKTimeProvider const& clock)
    {
        mEntities = std::make_unique<QXEntityMgr>(
            mBus, mFactory, QXEntityMgr::Services{nullptr, &mInstances, &mCopier, nullptr, nullptr},
            ZKStringToken("Exhibit_1"), clock);
        return *mEntities;
    }
    ZKEntityHandle create(QXEntityMgr& entities, ZKURefCountedPtr<IZKPropertyMap> map)
    {
        ZKEntityHandle const handle = entities.createEntity(std::move(map), ZKIdentifier::sInvalidIdentifier, 0);
        // Without this the factory's references would keep the entities alive after the manager
        // had deleted them, and the tests could not see them go.
        mFactory.release();
        return handle;
    }
    // Describes an entity with a list of keys to save. No keys still give a list, though an empty
    // one, which is a different case from a description without the list.
    ZKURefCountedPtr<IZKPropertyMap> saving(unsigned int guid, char const* name, std::vector<char const*> keys)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = description(guid, name);
        ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
        for (char const* key : keys)
        {
            list->addProperty(kPropertyType_stringtoken, makeValue(ZKStringToken(key)));
        }
        map->setProperty(kSaveToInstanceDataToken, list, kAllocBucketGeneral);
        return map;
    }

    QXEntityMgrTestFactory mFactory{[this](ZKURefCountedPtr<IZKPropertyMap> const& map) { return build(map); }};
    QXEntityMgrTestInstances mInstances;
    QXEntityMgrTestCopier mCopier{[this](unsigned int guid) { return description(guid); }};
    GameEntityClock mClock;
    SteppingGameEntityClock mSteppingClock{10};
    LifeCycleLog mLifeCycle{mBus};
    // Declared last and so destroyed first, while the bus, factory, instance data store, copier
    // and clocks it was given still exist.
    std::unique_ptr<QXEntityMgr> mEntities;
};

TEST_F(QXEntityMgrTest, ADestroyedEntityIsAnnouncedAtOnceAndDeletedAtTheNextUpdate)
{
    QXEntityMgr& entities = manager(mClock);
    ZKEntityHandle handle = create(entities, description(5, "Rock"));
    ASSERT_TRUE(handle.isValid());
    EXPECT_EQ(mLifeCycle.lines, (std::vector<std::string>{"EntityAddedToWorld 5 Rock"}));
    EXPECT_EQ(entities.getEntity(ZKStringToken("Rock")).getGUID(), 5u);
    mLifeCycle.lines.clear();

    entities.destroyEntity(handle.operator->());
    // The entity still resolves through its handle here, because only the update deletes it. The
    // second request must not add a second graveyard line.
    entities.destroyEntity(handle.operator->());
    EXPECT_EQ(mLifeCycle.lines, (std::vector<std::string>{"EntityPutInGraveyard 5 Rock"})) << "queued once";
    entities.update();
    EXPECT_EQ(mLifeCycle.lines, (std::vector<std::string>{"EntityPutInGraveyard 5 Rock", "EntityRemovedFromWorld 5 Rock",
                                                          "RemoveEntityFromView", "UnregisterEntityArchetype 5 Rock",
                                                          "EntityDeleting 5 Rock"}));
    EXPECT_FALSE(handle.isValid());
    EXPECT_EQ(entities.getOwnGroup().getNumEntities(), 0u);
}

TEST_F(QXEntityMgrTest, AParentWithTwoAttachedChildrenPutsThreeEntriesInTheGraveyardParentFirst)
{
    QXEntityMgr& entities = manager(mClock);
    ZKURefCountedPtr<IZKPropertyMap> const parent = description(1, "Fence");
    ZKURefCountedPtr<IZKPropertyVector> const children(new (kAllocBucketGeneral) ZKPropertyVector);
    children->addProperty(kPropertyType_propertymap, makeValue(description(2, "Sign")));
    children->addProperty(kPropertyType_propertymap, makeValue(description(3, "Lamp")));
    parent->setProperty(kEntitiesToken, children, kAllocBucketGeneral);
    // The test keeps its own reference, so the counters can still be read after the parent is
    // deleted.
    ZKURefCountedPtr<QXEntityMgrTestAttachments> const attachments(new QXEntityMgrTestAttachments);
    parent->setProperty(kAttachmentComponentToken, ZKURefCountedPtr<IZKEntityAttachmentComponent>(attachments),
                        kAllocBucketGeneral);
    ZKEntityHandle handle = create(entities, parent);
    EXPECT_EQ(attachments->added, 1);
    EXPECT_EQ(entities.getOwnGroup().getNumEntities(), 3u) << "only the own group keeps them";
    attachments->children = {entities.getEntityByGUID(2), entities.getEntityByGUID(3)};
    mLifeCycle.lines.clear();

    entities.destroyEntity(handle.operator->());
    // Destroying the parent has already queued the sign and the lamp through the attachments, so
    // this request adds nothing: the lines stay 1, 2, 3.
    entities.destroyEntity(entities.getEntityByGUID(2));
    EXPECT_EQ(mLifeCycle.lines, (std::vector<std::string>{"EntityPutInGraveyard 1 Fence", "EntityPutInGraveyard 2 Sign",
                                                          "EntityPutInGraveyard 3 Lamp"}));
    EXPECT_EQ(attachments->destroyed, 0) << "the attachments stay until the entity is deleted";
    entities.update();
    EXPECT_EQ(entities.getOwnGroup().getNumEntities(), 0u);
    EXPECT_EQ(attachments->destroyed, 1) << "the parent's attachments go with it, though its map keeps the component";
}

TEST_F(QXEntityMgrTest, DeletingAllRunsInSlicesOfEightyFiveMilliseconds)
{
    // Every reading is 10 ms after the one before: the ninth deletion ends 90 ms in.
    QXEntityMgr& entities = manager(mSteppingClock);
    for (unsigned int guid = 1; guid <= 200; ++guid)
    {
        create(entities, description(guid));
    }
    int calls = 1;
    EXPECT_FALSE(entities.deleteAllEntities(false));
    EXPECT_EQ(entities.getOwnGroup().getNumEntities(), 191u);
    // Counts the calls that leave work over. After 22 calls 198 entities are gone; the 23rd
    // deletes the last 2 and returns true, which ends the loop uncounted and explains the added 1
    // below.
    while (!entities.deleteAllEntities(false))
    {
        ++calls;
    }
    EXPECT_EQ(calls + 1, 23) << "200 deletions, 9 a call";
    EXPECT_EQ(entities.getOwnGroup().getNumEntities(), 0u);
}

// The three entities cover a list with a key, an empty list and no list at all. Only the first is
// written to the instance data and later removed from it, while the build data of all three is
// removed.
TEST_F(QXEntityMgrTest, OnlyEntitiesWithKeysToSaveAreSavedOrRemovedButBuildDataAlwaysGoes)
{
    QXEntityMgr& entities = manager(mClock);
    create(entities, saving(1, "Animal", {"EntityScale"}));
    create(entities, saving(2, "Rock", {}));
    create(entities, description(3, "Tree"));
    entities.saveEntitiesToInstanceData();
    EXPECT_EQ(mInstances.log, (std::vector<std::string>{"add Exhibit_1 1"}));
    mInstances.log.clear();
    // No update follows: the removals are logged by the destroy calls themselves, in the order of
    // those calls.
    for (unsigned int guid : {1u, 2u, 3u})
    {
        entities.destroyEntity(entities.getEntityByGUID(guid));
    }
    EXPECT_EQ(mInstances.log, (std::vector<std::string>{"remove Exhibit_1 1", "remove build 1", "remove build 2",
                                                        "remove build 3"}));
}

TEST_F(QXEntityMgrTest, GraveyardHandlesThatNoLongerResolveAreSkipped)
{
    QXEntityMgr& entities = manager(mClock);
    // An entity of another sub-group, owned elsewhere, is destroyed and then let go by its owner
    // before the manager's update.
    ZKEntityVectorGroup others(mBus);
    // Makes the visitor's group known to the manager, which does not own it. As the group is local
    // to the test, the manager has to be reset before the test returns.
    entities.getEntityRedirectGroup().addSubGroup(&others);
    ZKURefCountedPtr<ZKEntity> visitor = build(description(8, "Visitor"));
    others.addEntityToGroup(visitor.get());
    entities.destroyEntity(visitor.get());
    others.removeEntityFromGroup(visitor.get());
    // Drops the test's reference while the graveyard entry is still waiting, so that the update
    // meets a handle without an entity.
    visitor = nullptr;
    mLifeCycle.lines.clear();

    entities.update();
    entities.destroyEntity(nullptr);
    EXPECT_TRUE(mLifeCycle.lines.empty()) << "nothing is sent for an entity that is gone";
    EXPECT_TRUE(entities.deleteAllEntities(false));
    mEntities.reset(); // before the other sub-group goes
}

// The no-draw flag makes the factory return null. The manager must pass that on as an invalid
// handle and announce no entity.
TEST_F(QXEntityMgrTest, AFailedCreationGivesANullHandle)
{
    QXEntityMgr& entities = manager(mClock);
    ZKURefCountedPtr<IZKPropertyMap> const map = description(9);
    map->setProperty(kNoDrawToken, true, kAllocBucketGeneral);
    EXPECT_FALSE(create(entities, map).isValid());
    EXPECT_TRUE(mLifeCycle.lines.empty());
}
