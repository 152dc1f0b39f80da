/*
 * Checks that the sender operator delivers its prepared message to the target ID it finds in the
 * operated map under its target key. Two listeners on one bus, at targets 0 and 42, count what
 * reaches them; a test runs operate and then compares both counts.
 */
#include "logic/ZKATargetedPropertyMapMessageSender.h"

#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageManager.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <vector>

namespace
{
constexpr unsigned int kType = 7;

class Heard final : public ZKUListener
{
public:
    Heard(IZKUMessageHandler& bus, unsigned int target) : ZKUListener(bus)
    {
        bus.subscribeToTargetedMessage(target, kType, this);
    }
    void processMessage(ZKUMessage const&) override { ++count; }

    int count = 0;
};

class ZKATargetedPropertyMapMessageSenderTest : public PropertyMapTest
{
protected:
    ZKURefCountedPtr<ZKATargetedPropertyMapMessageSender> sender(ZKPropertyKey const& targetKey)
    {
        ZKURefCountedPtr<ZKATargetedPropertyMapMessageSender> op(
            new ZKATargetedPropertyMapMessageSender(mBus, targetKey));
        op->setMessageToSend(new ZKPropertyMapMessage(kType, newMap()));
        return op;
    }

    ZKUMessageManager mBus;
    // Listens at 0 so that an absent key, if it were read as ID 0, would show up as a wrong
    // delivery.
    Heard mZero{mBus, 0};
    Heard mTarget{mBus, 42};
};

TEST_F(ZKATargetedPropertyMapMessageSenderTest, SendsToTheIDUnderItsTargetKeyOnly)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kGUIDToken, 42u, kAllocBucketGeneral);
    // A stored 0 is a real target and must be sent to, unlike a missing key.
    map->setProperty(kParentGUIDToken, 0u, kAllocBucketGeneral);
    sender(kGUIDToken)->operate(*map);
    // Read with no bus update in between, so delivery has to be immediate.
    EXPECT_EQ(mTarget.count, 1);
    EXPECT_EQ(mZero.count, 0);
    sender(kParentGUIDToken)->operate(*map);
    EXPECT_EQ(mTarget.count, 1);
    EXPECT_EQ(mZero.count, 1);
}

TEST_F(ZKATargetedPropertyMapMessageSenderTest, SendsNothingWithoutATargetID)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    sender(kGUIDToken)->operate(*map);
    EXPECT_EQ(mZero.count, 0);
    EXPECT_EQ(mTarget.count, 0);
}
} // namespace
