/*
 * Checks comparisons that listen on a message bus and pass once a fitting message has come in. The
 * tests dispatch through the fixture's own bus and then call compare(), which uses up what was
 * heard. The order of sends and checks is therefore part of what is tested.
 */
#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/ZKMessageReceivedComparison.h"
#include "logic/rules/ZKPropertyMapMessageComparison.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUMessageManager.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr unsigned int kType = 40;
ZKPropertyKey const kKind{ZKStringToken("Kind")};

class ZKMessageComparisonTest : public ComparisonTest
{
protected:
    void send(unsigned int type = kType) { mBus.dispatchMessage(ZKUMessage(type)); }
    void sendKind(int kind)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        payload->setProperty(kKind, kind, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(kType, payload));
    }

    ZKUMessageManager mBus;
};

TEST_F(ZKMessageComparisonTest, AnArrivalPassesOneCheck)
{
    ZKMessageReceivedComparison received(kType, mBus, mTime, ZKEntityHandle(), false, false);
    EXPECT_FALSE(received.compare());
    send(kType + 1);
    EXPECT_FALSE(received.compare()) << "another type";
    send();
    // Arrivals act as a flag, not a counter: two sends before a check give one pass, not two.
    send();
    EXPECT_TRUE(received.compare());
    EXPECT_FALSE(received.compare()) << "two messages make one pass";
    send();
    // A message is still pending here, so the failing check afterwards shows that reset() drops
    // it.
    received.reset();
    EXPECT_FALSE(received.compare());
}

TEST_F(ZKMessageComparisonTest, ATimedArrivalPassesOnlyWithinHalfASecond)
{
    ZKMessageReceivedComparison timed(kType, mBus, mTime, ZKEntityHandle(), false, true);
    send();
    // These are milliseconds, one on each side of the limit: 499 after the arrival still passes,
    // 500 does not.
    advance(499);
    EXPECT_TRUE(timed.compare());
    send();
    advance(500);
    EXPECT_FALSE(timed.compare());
    advance(1);
    EXPECT_FALSE(timed.compare()) << "the late arrival is forgotten";
}

TEST_F(ZKMessageComparisonTest, ATargetedComparisonOfADeadEntityHearsEveryMessage)
{
    // The handle has a GUID but no manager to resolve it with, so the targeted flag has no live
    // entity to apply to and an untargeted message is heard.
    ZKMessageReceivedComparison targeted(kType, mBus, mTime, ZKEntityHandle(5, nullptr), true, false);
    send();
    EXPECT_TRUE(targeted.compare());
}

TEST_F(ZKMessageComparisonTest, TheLastMapMessageDecides)
{
    ZKURefCountedPtr<IZKPropertyMap> const expected = newMap();
    expected->setProperty(kKind, 2, kAllocBucketGeneral);
    ZKPropertyMapMessageComparison matching(kType, mBus, expected, ZKEntityHandle(), false);
    ZKPropertyMapMessageComparison any(kType, mBus, nullptr, ZKEntityHandle(), false);

    sendKind(2);
    EXPECT_TRUE(matching.compare());
    EXPECT_FALSE(matching.compare()) << "cleared by the check";
    sendKind(2);
    // The second comparison has not been checked yet, so the message with 3 wipes the match of the
    // first one while leaving the other with a pass to give.
    sendKind(3);
    EXPECT_FALSE(matching.compare()) << "a later non-matching message clears the match";
    EXPECT_TRUE(any.compare()) << "no expected map matches every message of the type";
    send();
    EXPECT_FALSE(matching.compare()) << "a message without map";
}
} // namespace
