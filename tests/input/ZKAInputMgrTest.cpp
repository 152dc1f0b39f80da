// The live handler list: deferred additions, removals as empty slots, priority order.
#include "input/ZKAInputMgr.h"

#include "input/InputTestSupport.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(ZKAInputMgrTest, AdditionsWaitForTheEndOfUpdateAndRunInAscendingPriority)
{
    CallLog log;
    LoggingHandler tool("tool", log, 0.0f);
    LoggingHandler camera("camera", log, -99.0f);
    LoggingHandler gui("gui", log, -100.0f);
    ZKAInputMgr manager;
    manager.addInputHandler(&tool);
    manager.addInputHandler(&camera);
    manager.addInputHandler(&gui);
    // A null handler is dropped: the count at the end is 3.
    manager.addInputHandler(nullptr);
    EXPECT_TRUE(log.empty());

    // Takes in the additions in the order they were made and logs no update calls, since none of
    // the three was live when the walk ran.
    manager.update();
    EXPECT_EQ(log, CallLog({"tool.activate", "camera.activate", "gui.activate"}));
    log.clear();
    // Priority decides from here on: -100 (gui), -99 (camera), 0 (tool), the reverse of the order
    // of addition.
    manager.update();
    EXPECT_EQ(log, CallLog({"gui.update", "camera.update", "tool.update"}));
    EXPECT_EQ(manager.getNumActiveHandlers(), 3u);
}

TEST(ZKAInputMgrTest, ChangesDuringTheFrameKeepTheWalkValid)
{
    CallLog log;
    LoggingHandler a("a", log);
    LoggingHandler b("b", log);
    LoggingHandler c("c", log);
    LoggingHandler late("late", log);
    ZKAInputMgr manager;
    manager.addInputHandler(&a);
    manager.addInputHandler(&b);
    manager.addInputHandler(&c);
    manager.update();
    log.clear();

    // a removes itself and b, then adds late and removes it again; c re-adds b.
    a.onUpdate = [&] {
        manager.removeInputHandler(&a);
        // b is live but its turn has not come. It is deactivated at once and the walk then passes
        // over it, so the log has no b.update.
        manager.removeInputHandler(&b);
        manager.addInputHandler(&late);
        // late is still waiting to be added, so withdrawing it leaves neither an activate nor a
        // deactivate in the log.
        manager.removeInputHandler(&late);
    };
    c.onUpdate = [&] { manager.addInputHandler(&b); };
    manager.update();
    EXPECT_EQ(log, CallLog({"a.update", "a.deactivate", "b.deactivate", "c.update", "b.activate"}));
    // c stayed and b came back, while a and late are gone.
    EXPECT_EQ(manager.getNumActiveHandlers(), 2u);

    c.onUpdate = nullptr;
    log.clear();
    manager.update();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.update"), 1);
}

TEST(ZKAInputMgrTest, DestroyingDeactivatesLiveHandlersOnlyAndOnce)
{
    CallLog log;
    LoggingHandler live("live", log);
    LoggingHandler pending("pending", log);
    {
        ZKAInputMgr manager;
        manager.addInputHandler(&live);
        manager.update();
        // Still waiting when the manager is destroyed, so it was never activated and must not be
        // deactivated.
        manager.addInputHandler(&pending);
        log.clear();
    }
    EXPECT_EQ(log, CallLog({"live.deactivate"}));
}

TEST(ZKAInputMgrTest, AnUnchangedListIsUpdatedWithoutAllocating)
{
    CallLog log;
    std::vector<std::unique_ptr<LoggingHandler>> handlers;
    ZKAInputMgr manager;
    for (int i = 0; i < 50; ++i)
    {
        handlers.push_back(std::make_unique<LoggingHandler>("h", log));
        manager.addInputHandler(handlers.back().get());
    }
    // Takes in all 50 handlers before the measured stretch starts.
    manager.update();
    // Two updates of 50 handlers log 100 entries, so push_back never has to grow the vector while
    // allocations are counted. The short "h.update" strings are expected to fit in the string
    // object itself.
    log.reserve(1000);
    log.clear();
    unsigned long const before = hostAllocations();
    auto const managerBefore = memoryManagerUse();
    manager.update();
    manager.update();
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managerBefore);
    EXPECT_EQ(log.size(), 100u);
}
} // namespace
