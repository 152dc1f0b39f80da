/*
 * Checks the life cycle of controllers in the manager: adding, per-frame updating, removal with an
 * entity and deletion spread over several calls. A new controller first waits as pending and
 * becomes active in a later update, so the tests call update where they need active ones. Logging
 * controllers write their updates and deletions into one shared log, which shows the order of
 * events. The last test swaps them for counting ones and compares allocation figures before and
 * after many frames.
 */
#include "game/entity/GameEntityTestSupport.h"
#include "game/entity/QXControllerManager.h"
#include "game/entity/controller/QXEntityUpdater.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

class QXControllerManagerTest : public EntityTest
{
protected:
    ZKURefCountedPtr<IZKPropertyMap> controllerDescription(char const* name)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        return map;
    }
    LoggingController* controller(char const* name, std::function<void()> onUpdate = {})
    {
        return new LoggingController(mBus, name, mLog, std::move(onUpdate));
    }
    void deleting(unsigned int guid)
    {
        mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityDeleting, ZKEntityHandle(guid, nullptr)));
    }

    // Declared before the factories and the manager so that it outlives both: controllers write to
    // it even while being deleted.
    std::vector<std::string> mLog;
    LoggingControllerFactories mFactories{mLog};
    GameEntityClock mClock;
    QXControllerManager mControllers{mBus, mFactories, mClock};
};

TEST_F(QXControllerManagerTest, AControllerAddedDuringAnUpdateRunsFromTheNextFrameAfterTheOlderOnes)
{
    // The callback adds "late" while the manager is going through its controllers, yet the first
    // frame's log must show only "a" and "b".
    mControllers.addController(controller("a", [this] { mControllers.addController(controller("late")); }));
    mControllers.addController(controller("b"));
    mControllers.update();
    EXPECT_EQ(mLog, (std::vector<std::string>{"a update", "b update"}));
    mLog.clear();
    mControllers.addController(controller("c"));
    // The first update added "late" again; it and "c" wait for this frame.
    mControllers.update();
    EXPECT_EQ(std::vector<std::string>(mLog.begin(), mLog.begin() + 4),
              (std::vector<std::string>{"a update", "b update", "late update", "c update"}));
}

TEST_F(QXControllerManagerTest, EntityDeletingDeletesTheEntitysActiveAndPendingControllersOnly)
{
    ZKEntityHandle entity(7, nullptr);
    mControllers.attachControllerToEntity(entity, controllerDescription("first"));
    mControllers.attachControllerToEntity(entity, controllerDescription("second"));
    mControllers.addEntityController(controller("other"), 8);
    mControllers.update();
    mControllers.attachControllerToEntity(entity, controllerDescription("pending"));
    // The pending controller already counts among the entity's three, although no update has run
    // since it was attached.
    ASSERT_EQ(mControllers.getEntityControllers(7)->size(), 3u);
    mLog.clear();

    deleting(7);
    EXPECT_EQ(mLog, (std::vector<std::string>{"first deleted", "second deleted", "pending deleted"}));
    // An entity left without controllers gives null, not an empty list.
    EXPECT_EQ(mControllers.getEntityControllers(7), nullptr);
    EXPECT_EQ(mControllers.getNumControllers(), 1u);
    mLog.clear();
    mControllers.update();
    EXPECT_EQ(mLog, (std::vector<std::string>{"other update"})) << "the pending one never ran";
    deleting(99);
    EXPECT_EQ(mControllers.getNumControllers(), 1u) << "an entity without controllers changes nothing";
}

TEST_F(QXControllerManagerTest, ADeclinedDescriptionAttachesNothing)
{
    ZKEntityHandle entity(7, nullptr);
    // The empty map has no name to build from, and the refusal must not leave an empty entry
    // behind for the entity.
    mControllers.attachControllerToEntity(entity, newMap());
    EXPECT_EQ(mControllers.getNumControllers(), 0u);
    EXPECT_EQ(mControllers.getEntityControllers(7), nullptr);
}

TEST_F(QXControllerManagerTest, DeletingAllStopsAfterTheFirstDeletionPastTheBudgetAndResumesWithTheEarlierOnes)
{
    // Every reading of the clock is 10 ms after the one before: the ninth deletion ends 90 ms in.
    SteppingGameEntityClock clock(10);
    QXControllerManager sliced(mBus, mFactories, clock);
    for (int i = 0; i < 30; ++i)
    {
        sliced.addController(controller(("c" + std::to_string(i)).c_str()));
    }
    // Makes the thirty active, so that the controller added next is the only pending one.
    sliced.update();
    sliced.addController(controller("pending"));
    mLog.clear();

    // The call returns false while controllers remain. Nine go each time: c29 to c21, which leaves
    // 21 active and one pending, then c20 to c12, then c11 to c3. The fourth call removes c2, c1,
    // c0 and the pending one, 31 in all, and returns true.
    EXPECT_FALSE(sliced.deleteAllControllers(false));
    EXPECT_EQ(mLog.size(), 9u);
    EXPECT_EQ(mLog.front(), "c29 deleted") << "last first";
    EXPECT_EQ(mLog.back(), "c21 deleted");
    EXPECT_EQ(sliced.getNumControllers(), 22u);
    EXPECT_FALSE(sliced.deleteAllControllers(false));
    EXPECT_EQ(mLog.back(), "c12 deleted");
    EXPECT_FALSE(sliced.deleteAllControllers(false));
    EXPECT_TRUE(sliced.deleteAllControllers(false));
    EXPECT_EQ(mLog.size(), 31u);
    EXPECT_EQ(mLog[29], "c0 deleted");
    EXPECT_EQ(mLog[30], "pending deleted");
    EXPECT_EQ(sliced.getNumControllers(), 0u);
}

TEST_F(QXControllerManagerTest, AFrameOfTwoThousandControllersAllocatesNothingOnceRunning)
{
    // 500 entity updaters of three sub-controllers each.
    eMotionType const moving = kMotionDynamic;
    unsigned int updates = 0;
    for (unsigned int i = 0; i < 500; ++i)
    {
        QXSubControllers::List subs;
        for (int j = 0; j < 3; ++j)
        {
            subs.push_back(new CountingController(mBus, updates));
        }
        mControllers.addEntityController(
            new QXEntityUpdater(mBus, i + 1, ZKEntityHandle(), std::move(subs), nullptr, &moving, nullptr), i + 1);
    }
    // This first frame turns the pending updaters active and may allocate, so the figures to
    // compare with are taken after it.
    mControllers.update();
    unsigned long const before = hostAllocations();
    auto const managed = memoryManagerUse();
    for (int frame = 0; frame < 100; ++frame)
    {
        mControllers.update();
    }
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managed);
    // The first frame and the 100 measured ones make 101, each updating 500 * 3 = 1500
    // sub-controllers once.
    EXPECT_EQ(updates, 101u * 1500u);
}
