/*
 * Tests the life cycle an entity goes through in the manager: added to the world, queued for
 * destruction, deleted by the next update, or deleted in bulk under a time budget. A log listening
 * on the bus records the announcements, so the tests check their order as well as the end state.
 * For the budget, a fake clock replaces the platform layer and a listener moves it forward on each
 * deletion, which makes the time spent exact.
 */
#include "entity/EntityTestSupport.h"

#include "core/platform/SALWii.h"

#include <gtest/gtest.h>

namespace
{
class ZKEntityMgrTest : public EntityTest
{
protected:
    // Subscribes as the fixture is built, so it also hears the announcement made by a `spawn` at
    // the start of a test.
    LifeCycleLog mLog{mBus};
};

TEST_F(ZKEntityMgrTest, AddingToTheWorldPlacesTheBodiesThenAnnouncesTheEntity)
{
    ZKURefCountedPtr<ZKEntity> const entity = build(5, "Ball");
    // Set before the entity joins the world, since the bodies are placed once, at the transform
    // valid at that moment.
    entity->setWorldTranslation({1, 2, 3});
    // Hands the entity to the manager first; `addEntityToWorld` then places the bodies and sends
    // the announcement.
    mManager.adopt(entity);
    mManager.addEntityToWorld(*entity);

    FakePhysicsComponent const& physics = physicsOf(*entity);
    EXPECT_EQ(physics.added, 1);
    EXPECT_EQ(physics.addedAt.getTranslation(), (ZKUVector3{1, 2, 3}));
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"EntityAddedToWorld 5 Ball"}));
    EXPECT_EQ(mManager.getEntityByGUID(5), entity.get());
    EXPECT_EQ(mManager.getEntity(ZKStringToken("Ball")).getConst(), entity.get());
    EXPECT_FALSE(mManager.getEntity(ZKStringToken("Nobody")).isValid());
}

TEST_F(ZKEntityMgrTest, ADestroyedEntityStaysFindableUntilTheNextUpdate)
{
    IZKEntity& entity = spawn(7, "Panda");
    ZKEntityHandle handle(&entity, &mManager);
    // Drops the line written by `spawn`, so the log starts with the destruction.
    mLog.lines.clear();

    mManager.destroyEntity(&entity);
    // The repeat must not queue the entity again: a second entry would mean a second announcement
    // here and a second deletion in the update.
    mManager.destroyEntity(&entity);
    EXPECT_EQ(mManager.getEntityByGUID(7), &entity);
    EXPECT_TRUE(handle.isValid());
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"EntityPutInGraveyard 7 Panda"})) << "queued once";

    mManager.update();
    EXPECT_EQ(mManager.getEntityByGUID(7), nullptr);
    EXPECT_FALSE(handle.isValid());
    // The order matters to listeners: the entity leaves the world and the view first, and
    // EntityDeleting comes last, while its id and name can still be read.
    EXPECT_EQ(mLog.lines,
              (std::vector<std::string>{"EntityPutInGraveyard 7 Panda", "EntityRemovedFromWorld 7 Panda",
                                        "RemoveEntityFromView", "UnregisterEntityArchetype 7 Panda",
                                        "EntityDeleting 7 Panda"}));
}

TEST_F(ZKEntityMgrTest, AHandleFindsTheEntityReCreatedUnderItsGUID)
{
    ZKEntityHandle handle(&spawn(9, "First"), &mManager);
    // The handle supplies the pointer, as the test keeps none of its own to the first entity.
    mManager.destroyEntity(handle.getConst());
    mManager.update();
    EXPECT_FALSE(handle.isValid());

    IZKEntity& second = spawn(9, "Second");
    EXPECT_TRUE(handle.isValid());
    EXPECT_EQ(handle.getConst(), &second);
}

class ClockSal : public SALWii
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

// Each deletion takes 30 ms of the clock.
class SlowDeletion : public ZKUListener
{
public:
    SlowDeletion(IZKUMessageHandler& bus, ClockSal& clock) : ZKUListener(bus), mClock(clock)
    {
        bus.subscribeToMessage(ZKAMsg::EntityDeleting, this);
    }
    void processMessage(ZKUMessage const&) override
    {
        // Bus messages are delivered within the dispatch, so the time passes inside the deletion
        // that the manager is measuring.
        mClock.now += 30;
        ++deleted;
    }

    int deleted = 0;

private:
    ClockSal& mClock;
};

TEST_F(ZKEntityMgrTest, DeletingEverythingStopsAfterTheDeletionThatEndsPastTheBudget)
{
    ClockSal clock;
    // The manager reads the time through this global instance. `clock` is a local of the test, so
    // the fixture's instance has to be put back before the test ends.
    SAL::setInstance(&clock);
    SlowDeletion slow(mBus, clock);
    for (unsigned int guid = 1; guid <= 7; ++guid)
    {
        spawn(guid);
    }
    // The clock starts at 1000 and stands at 1030, 1060 and 1090 after the deletions. The manager
    // goes on after 60 ms and stops after 90, and false says that entities remain.
    EXPECT_FALSE(mManager.deleteAllEntities(false));
    EXPECT_EQ(slow.deleted, 3) << "90 ms after the call began";
    // The budget is counted anew from 1090, so this call again manages three deletions.
    EXPECT_FALSE(mManager.deleteAllEntities(false));
    EXPECT_EQ(slow.deleted, 6);
    // One entity is left of the seven. Its deletion empties the world, which is what true reports.
    EXPECT_TRUE(mManager.deleteAllEntities(false));
    EXPECT_EQ(slow.deleted, 7);
    EXPECT_EQ(mManager.world().getNumEntities(), 0u);

    spawn(8);
    spawn(9);
    EXPECT_TRUE(mManager.deleteAllEntities(true));
    EXPECT_EQ(slow.deleted, 9);
    SAL::setInstance(&mSal);
}
} // namespace
