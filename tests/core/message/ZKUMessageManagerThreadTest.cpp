// The bus's queue between the main thread and the sound kit's thread, whose completion callback
// hands the message stored as its cookie to the bus.
#include "core/message/BusTestSupport.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMessageManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// What the sound bridge installs as the kit's completion callback.
void relayToBus(void* cookie)
{
    IZKUMessageHandler::getMessageManager()->enqueueMessage(static_cast<ZKUMessage const*>(cookie));
}

class ZKUMessageManagerThreadTest : public ::testing::Test
{
protected:
    ZKUMessageManagerThreadTest() { IZKUMessageHandler::setMessageManager(&mBus); }
    // The body runs before mBus is destroyed, so the process-wide pointer is cleared while the bus
    // it points to still exists.
    ~ZKUMessageManagerThreadTest() override { IZKUMessageHandler::setMessageManager(nullptr); }

    ZKUMessageManager mBus;
    BusLog mLog;
};

TEST_F(ZKUMessageManagerThreadTest, TheSoundThreadWaitsWhileUpdateDispatches)
{
    std::atomic<bool> enqueued{false};
    bool enqueuedDuringUpdate = true;
    std::thread soundKit;
    LoggingListener listener("listener", 0, mBus, mLog);
    listener.subscribe(1);
    listener.subscribe(2);
    listener.onMessage = [&](ZKUMessage const& message)
    {
        // Message 2 reaches this callback too, in the second update. Starting a thread again there
        // would leave it unjoined, and destroying a joinable std::thread ends the program.
        if (message.getTypeId() != 1)
        {
            return;
        }
        soundKit = std::thread(
            [&]
            {
                relayToBus(new (kAllocBucketGeneral) ZKUMessage(2));
                enqueued = true;
            });
        // 50 ms is normally ample for the thread to set the flag, unless enqueueMessage holds it
        // back until this dispatch is over.
        std::this_thread::sleep_for(50ms);
        enqueuedDuringUpdate = enqueued;
    };
    mBus.enqueueMessage(new (kAllocBucketGeneral) ZKUMessage(1));
    mBus.update();
    // Joined only after update returns: a join inside the callback would wait for a thread that
    // itself waits for the dispatch to end.
    soundKit.join();
    EXPECT_FALSE(enqueuedDuringUpdate);
    EXPECT_TRUE(enqueued);
    EXPECT_EQ(mLog, (BusLog{"listener:1"}));
    mBus.update();
    EXPECT_EQ(mLog, (BusLog{"listener:1", "listener:2"}));
}

TEST_F(ZKUMessageManagerThreadTest, EverySoundMessageArrivesOnceAndInOrder)
{
    constexpr int kMessages = 2000;
    std::vector<void*> cookies;
    for (int i = 0; i < kMessages; ++i)
    {
        cookies.push_back(new (kAllocBucketGeneral) ZKUIntMessage(3, i));
    }
    std::vector<int> received;
    LoggingListener listener("listener", 0, mBus, mLog);
    listener.subscribe(3);
    // received needs no lock, as the callback runs inside update on this thread. The cast holds
    // because the listener subscribes to type 3 alone.
    listener.onMessage = [&](ZKUMessage const& message)
    { received.push_back(static_cast<ZKUIntMessage const&>(message).getValue()); };

    std::thread soundKit(
        [&]
        {
            for (void* cookie : cookies)
            {
                relayToBus(cookie);
            }
        });
    auto const deadline = std::chrono::steady_clock::now() + 10s;
    // The deadline keeps a lost message from looping here for ever; the size check below then
    // reports it.
    while (received.size() < kMessages && std::chrono::steady_clock::now() < deadline)
    {
        mBus.update();
    }
    soundKit.join();
    // Delivers what was queued after the loop's last update, so a message that arrives twice also
    // shows up in the size check.
    mBus.update();
    ASSERT_EQ(received.size(), static_cast<size_t>(kMessages));
    for (int i = 0; i < kMessages; ++i)
    {
        ASSERT_EQ(received[i], i);
    }
}
} // namespace
