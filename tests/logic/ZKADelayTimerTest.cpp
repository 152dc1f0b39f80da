/*
 * Checks a timer that calls callbacks once a delay in game time has passed, and the handler that
 * fills the timer from messages. Time runs from a settable clock through a timekeeper to the
 * timer, so a test moves the clock, updates the keeper and then the timer, in that order. The
 * first fixture drives the timer directly; the second adds a message bus and the handler. Most
 * callbacks append a letter to a shared log, so one string shows which fired and in what order.
 * Whether the timer deletes a callback depends on the last argument at registration, and callbacks
 * living on the stack must pass false.
 */
#include "logic/ZKADelayTimer.h"

#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageManager.h"
#include "logic/AllocationCounter.h"
#include "logic/IZKADelayCallback.h"
#include "logic/ZKADelayCallbackMessage.h"
#include "logic/ZKADelayTimerMessageHandler.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Stands still until a test changes now, so no result depends on real time.
class DelayClock final : public IZKTimeProvider
{
public:
    explicit DelayClock(unsigned int start) : now(start) {}
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now;
};

// Logs its name and the time it was called at; counts its deletions.
class Logged final : public IZKADelayCallback
{
public:
    Logged(std::string& log, char name, int* deletions = nullptr)
        : mLog(log), mName(name), mpDeletions(deletions)
    {
    }
    ~Logged() override
    {
        if (mpDeletions != nullptr)
        {
            ++*mpDeletions;
        }
    }
    void handleDelayCallback(unsigned int) override
    {
        mLog += mName;
        // Calling an empty std::function throws, so a callback without an action stops after
        // logging.
        if (onCall)
        {
            onCall();
        }
    }

    // Optional action run inside the timer's update, used to change the timer's list while it is
    // being worked through.
    std::function<void()> onCall;

private:
    std::string& mLog;
    char mName;
    int* mpDeletions;
};

class ZKADelayTimerTest : public MessageTest
{
protected:
    // A base constructor runs before the members of a derived class are built, so the types are
    // registered before the message fixture creates its handler.
    ZKADelayTimerTest()
    {
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    }

    // Moves the clock on by milliseconds, in frames the keeper takes whole, and updates the timer.
    void advance(unsigned int milliseconds)
    {
        // The body runs at least once, so advance(0) still updates the timer. A longer wait is
        // split: 250 would become 100, 100 and 50.
        do
        {
            unsigned int const step = milliseconds < 100 ? milliseconds : 100;
            mClock.now += step;
            milliseconds -= step;
            // The timer reads the keeper's time, so the keeper goes first. The other way round,
            // callbacks would fire a step late.
            mTime.update();
            mTimer.update();
        } while (milliseconds > 0);
    }
    // Milliseconds until the only waiting callback is due.
    unsigned int waitOfOnlyCallback() const
    {
        EXPECT_EQ(mTimer.getCallbacks().size(), 1u);
        unsigned int const elapsed = mTime.getGameTime() - kStart;
        // Due times count from the timer's start, while the game time includes kStart, which is
        // why elapsed has it taken off. A failed EXPECT does not stop the function, so the list is
        // checked again before front() is used.
        return mTimer.getCallbacks().empty() ? 0 : mTimer.getCallbacks().front().due - elapsed;
    }

    static constexpr unsigned int kStart = 1000;

    // The keeper refers to the clock and the timer to the keeper, so the order of these three
    // matters.
    DelayClock mClock{kStart};
    ZKUTimekeeper mTime{mClock, kStart};
    ZKADelayTimer mTimer{mTime};
    std::string mLog;
};

TEST_F(ZKADelayTimerTest, FiresAtTheFirstUpdateAfterTheDueTime)
{
    Logged zero(mLog, '0');
    Logged ten(mLog, 'T');
    mTimer.addCallback(&zero, 0, false);
    mTimer.addCallback(&ten, 10, false);
    advance(0);
    // A callback fires when the elapsed time is greater than its due time. Here both are 0, so
    // even a delay of 0 waits for time to move.
    EXPECT_EQ(mLog, "");
    advance(1);
    EXPECT_EQ(mLog, "0");
    advance(9);
    // At 10 ms the delay of 10 is reached but not passed; it fires at 11.
    EXPECT_EQ(mLog, "0");
    advance(1);
    EXPECT_EQ(mLog, "0T");
    EXPECT_TRUE(mTimer.getCallbacks().empty());
}

TEST_F(ZKADelayTimerTest, DueCallbacksFireInRegistrationOrder)
{
    Logged later(mLog, 'A');
    Logged earlier(mLog, 'B');
    mTimer.addCallback(&later, 50, false);
    mTimer.addCallback(&earlier, 10, false);
    // One step of 60 makes both due at the same update, and the one registered first goes first
    // although its due time is later.
    advance(60);
    EXPECT_EQ(mLog, "AB");
}

TEST_F(ZKADelayTimerTest, ASecondRegistrationKeepsTheFirst)
{
    Logged callback(mLog, 'A');
    mTimer.addCallback(&callback, 10, false);
    // Neither the new delay nor the ownership is taken over. Taking ownership would make the timer
    // delete an object on the stack.
    mTimer.addCallback(&callback, 100, true);
    EXPECT_EQ(waitOfOnlyCallback(), 10u);
    EXPECT_FALSE(mTimer.getCallbacks().front().owned);
    advance(11);
    EXPECT_EQ(mLog, "A");
}

TEST_F(ZKADelayTimerTest, TheClockCountsFromTheTimersStartAndNeverWrapsADueTime)
{
    Logged longest(mLog, 'L');
    advance(10);
    mTimer.addCallback(&longest, std::numeric_limits<unsigned int>::max(), false);
    // With 10 ms elapsed, adding the longest delay would wrap around to 9 and fire almost at once.
    // The due time stops at the maximum instead.
    EXPECT_EQ(mTimer.getCallbacks().front().due, std::numeric_limits<unsigned int>::max());

    // A system clock about to wrap holds nothing back.
    DelayClock clock(0xFFFFFFF0u);
    // A second keeper and timer starting 16 ms before the system clock wraps.
    ZKUTimekeeper time(clock, clock.now);
    ZKADelayTimer timer(time);
    Logged callback(mLog, 'A');
    timer.addCallback(&callback, 5, false);
    auto const tick = [&](unsigned int step)
    {
        clock.now += step;
        time.update();
        timer.update();
        // The fixture's own timer moves along, so the longest callback would put its L into the
        // shared log if it fired.
        advance(step);
    };
    tick(5);
    EXPECT_EQ(mLog, "");
    // The system clock wraps to 29 during this step, yet the timer sees 45 ms elapsed, which is
    // past 5.
    tick(40);
    EXPECT_EQ(mLog, "A");
}

TEST_F(ZKADelayTimerTest, ACallbackRemovedByAnEarlierOneOfTheSameUpdateIsNotCalled)
{
    int deletions = 0;
    // The two on the heap are registered as owned, so the timer deletes them. The one added later
    // lives on the stack and is registered with false.
    auto* first = new Logged(mLog, 'A');
    auto* removed = new Logged(mLog, 'B', &deletions);
    Logged added(mLog, 'C');
    first->onCall = [&]
    {
        mTimer.removeCallback(removed);
        mTimer.addCallback(&added, 0, false);
    };
    mTimer.addCallback(first, 0, true);
    mTimer.addCallback(removed, 0, true);
    advance(1);
    EXPECT_EQ(mLog, "A");
    // Removing an owned callback deletes it, and the update still in progress must neither call it
    // nor delete it again.
    EXPECT_EQ(deletions, 1);
    // Added during the update, it waits for the next one.
    advance(1);
    // It was added at 1 ms with no delay, so it is due at 1 and fires at 2.
    EXPECT_EQ(mLog, "AC");
}

TEST_F(ZKADelayTimerTest, UpdatesWithNothingDueAllocateNothing)
{
    Logged callback(mLog, 'A');
    mTimer.addCallback(&callback, 1000, false);
    Logged fired(mLog, 'F');
    // Fires before the measurement starts, so the list has already shrunk once when the hundred
    // updates are counted.
    mTimer.addCallback(&fired, 0, false);
    advance(1);
    auto const before = memoryManagerUse();
    for (int i = 0; i < 100; ++i)
    {
        advance(1);
    }
    // By now 101 ms have passed, so the callback waiting for 1000 has not fired. The loop measures
    // updates that only look through the list.
    EXPECT_EQ(memoryManagerUse(), before);
    EXPECT_EQ(mLog, "F");
}

// A game's first delayed messages come long after start-up, in the middle of its frames.
TEST_F(ZKADelayTimerTest, TheFirstCallbacksTakeNoMemory)
{
    Logged first(mLog, 'A');
    Logged second(mLog, 'B');
    // Counting starts here, after both callbacks exist, so it covers registering, firing and
    // removing them.
    AllocationCounter const counter;
    mTimer.addCallback(&first, 0, false);
    mTimer.addCallback(&second, 5, false);
    advance(10);
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(mLog, "AB");
}

// Puts the handler between the bus and the inherited timer. Being the last member it is destroyed
// first, while the bus and the timer still exist.
class ZKADelayTimerMessageHandlerTest : public ZKADelayTimerTest
{
protected:
    static constexpr unsigned int kDelayedType = 900;

    // The payload of a "SendDelayedMessage", dispatched once filled.
    void sendDelayed(std::function<void(IZKPropertyMap&)> const& fill)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        fill(*payload);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SendDelayedMessage, payload));
    }

    ZKUMessageManager mBus;
    ZKADelayTimerMessageHandler mHandler{mBus, mTimer};
};

// One way of giving a delay, and the wait in milliseconds it must lead to.
struct DelayCase
{
    char const* name;
    std::function<void(IZKPropertyMap&)> fill;
    unsigned int wait;
};

class ZKADelayTimerDelayTest : public ZKADelayTimerMessageHandlerTest,
                               public ::testing::WithParamInterface<DelayCase>
{
};

TEST_P(ZKADelayTimerDelayTest, WaitsTheGivenDelay)
{
    sendDelayed(
        [](IZKPropertyMap& payload)
        {
            payload.setProperty(kMessageToken, ZKURefCountedPtr<ZKUMessage>(new ZKUMessage(kDelayedType)),
                                kAllocBucketGeneral);
            // The message is already in the payload, so the cases differ only in their delay
            // properties.
            GetParam().fill(payload);
        });
    // No time has passed yet, so the wait equals the due time.
    EXPECT_EQ(waitOfOnlyCallback(), GetParam().wait);
}

template <class T> std::function<void(IZKPropertyMap&)> delay(ZKPropertyKey const& key, T value)
{
    // The key and value are captured by copy, because the function is called long after the
    // arguments are gone.
    return [=](IZKPropertyMap& payload) { payload.setProperty(key, value, kAllocBucketGeneral); };
}

// Delays that cannot be used as they are must not reach an unsigned conversion: negative ones and
// NaN become 0, and 1e10 seconds, far more milliseconds than 32 bits hold, becomes the maximum. A
// fraction is cut off, so 1.5 ms waits 1. The last function supplies the test names, which
// googletest requires to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Delays, ZKADelayTimerDelayTest,
    ::testing::Values(DelayCase{"MillisecondsWin",
                                [](IZKPropertyMap& payload)
                                {
                                    // Both keys are present and disagree, 500 ms against 2000 ms,
                                    // and the milliseconds decide.
                                    delay(kDelayToken, 500)(payload);
                                    delay(kDelayInSecondsToken, 2.0f)(payload);
                                },
                                500},
                      DelayCase{"SecondsAreTruncatedToMilliseconds", delay(kDelayInSecondsToken, 0.0015f), 1},
                      DelayCase{"NoDelayIsNone", [](IZKPropertyMap&) {}, 0},
                      DelayCase{"NegativeMillisecondsAreNone", delay(kDelayToken, -5), 0},
                      DelayCase{"NegativeSecondsAreNone", delay(kDelayInSecondsToken, -1.0f), 0},
                      DelayCase{"NaNSecondsAreNone",
                                delay(kDelayInSecondsToken, std::numeric_limits<float>::quiet_NaN()), 0},
                      DelayCase{"TooManySecondsAreTheLongestWait", delay(kDelayInSecondsToken, 1e10f),
                                std::numeric_limits<unsigned int>::max()}),
    [](auto const& info) { return info.param.name; });

TEST_F(ZKADelayTimerMessageHandlerTest, SendsAFilledCopyOfAMapMessageAfterTheDelay)
{
    std::vector<ZKURefCountedPtr<IZKPropertyMap>> heard;
    struct Listener final : ZKUListener
    {
        Listener(IZKUMessageHandler& bus, std::vector<ZKURefCountedPtr<IZKPropertyMap>>& heard)
            : ZKUListener(bus), heard(heard)
        {
            bus.subscribeToMessage(kDelayedType, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            // The cast holds because the message sent with this type in this test is a property
            // map message. Keeping the counted pointer lets the map be examined after the
            // dispatch.
            heard.push_back(static_cast<ZKPropertyMapMessage const&>(message).getVal());
        }
        std::vector<ZKURefCountedPtr<IZKPropertyMap>>& heard;
    } listener(mBus, heard);

    ZKURefCountedPtr<IZKPropertyMap> const templateMap = newMap();
    templateMap->setProperty(kMinSpeedToken, 1.0f, kAllocBucketGeneral);
    ZKURefCountedPtr<ZKSelectPropertyCopier> const selection(new ZKSelectPropertyCopier());
    // Asks for the maximum speed to be filled from the payload's speed, so one value of 3 arrives
    // under two keys.
    selection->addKeyToFill(kMaxSpeedToken, kSpeedToken);
    sendDelayed(
        [&](IZKPropertyMap& payload)
        {
            payload.setProperty(
                kMessageToken,
                ZKURefCountedPtr<ZKUMessage>(new ZKPropertyMapMessage(kDelayedType, templateMap)),
                kAllocBucketGeneral);
            payload.setProperty(kDelayToken, 20, kAllocBucketGeneral);
            payload.setProperty(kSpeedToken, 3.0f, kAllocBucketGeneral);
            payload.setProperty(kPropCopierToken, selection, kAllocBucketGeneral);
        });
    advance(20);
    EXPECT_TRUE(heard.empty());
    advance(1);
    ASSERT_EQ(heard.size(), 1u);
    IZKPropertyMap const& sent = *heard.front();
    // The sent map combines three sources: the minimum speed from the template, the speed from the
    // payload and the maximum speed from the copier.
    EXPECT_EQ(sent.getFloat(kMinSpeedToken), 1.0f);
    EXPECT_EQ(sent.getFloat(kSpeedToken), 3.0f);
    EXPECT_EQ(sent.getFloat(kMaxSpeedToken), 3.0f);
    EXPECT_NE(sent[kPropCopierToken].getBaseValue(), nullptr);
    // The delay and the message itself serve only the handler and are kept out of what is sent,
    // while the copier stays in.
    EXPECT_EQ(sent[kDelayToken].getBaseValue(), nullptr);
    EXPECT_EQ(sent[kMessageToken].getBaseValue(), nullptr);
    // The template is left as it was.
    EXPECT_EQ(templateMap->size(), 1u);
}

TEST_F(ZKADelayTimerMessageHandlerTest, IgnoresADelayedMessageWithoutMessage)
{
    sendDelayed(delay(kDelayToken, 5));
    // Without a message there is nothing to send, so no callback is left waiting.
    EXPECT_TRUE(mTimer.getCallbacks().empty());
}

TEST_F(ZKADelayTimerMessageHandlerTest, DestroyingTheTimerDeletesTheWaitingSenders)
{
    ZKURefCountedPtr<ZKUMessage> const message(new ZKUMessage(kDelayedType));
    {
        ZKADelayTimer timer(mTime);
        ZKADelayTimerMessageHandler handler(mBus, timer);
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        payload->setProperty(kMessageToken, message, kAllocBucketGeneral);
        // Called directly rather than through the bus, so the fixture's own handler does not take
        // part.
        handler.processMessage(ZKPropertyMapMessage(ZKAMsg::SendDelayedMessage, payload));
        payload->removeProperty(kMessageToken);
        // The payload has given up its reference, which leaves the local one and the one held by
        // the waiting sender.
        EXPECT_EQ(message->getRefCount(), 2);
    }
    // The handler is destroyed before the timer, so it is the timer that deletes the sender and
    // with it the second reference.
    EXPECT_EQ(message->getRefCount(), 1);
}

TEST_F(ZKADelayTimerMessageHandlerTest, RegistersCallbacksCarriedByTheirMessageClassOnly)
{
    Logged callback(mLog, 'A');
    mBus.dispatchMessage(ZKADelayCallbackMessage(ZKAMsg::RegisterDelayCallback, &callback, 30));
    EXPECT_EQ(waitOfOnlyCallback(), 30u);
    EXPECT_FALSE(mTimer.getCallbacks().front().owned);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::UnRegisterDelayCallback));
    // A plain message has the right type but carries no callback, so the list stays as it is.
    EXPECT_EQ(mTimer.getCallbacks().size(), 1u);
    mBus.dispatchMessage(ZKADelayCallbackMessage(ZKAMsg::UnRegisterDelayCallback, &callback));
    EXPECT_TRUE(mTimer.getCallbacks().empty());
    // The type says registration, but the message is of another class. Treating its map as a
    // callback would be undefined behaviour, so the class is checked as well as the type.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::RegisterDelayCallback, newMap()));
    EXPECT_TRUE(mTimer.getCallbacks().empty());
}
} // namespace
