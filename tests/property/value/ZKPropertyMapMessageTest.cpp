/*
 * Checks the message that carries a property map. The message shares a map it is given and makes
 * an empty one when given none. Cloning gives the new message its own top-level map, while loading
 * from a property map replaces the type and, if a map is held under the value key, the carried
 * map. Type names are turned into numbers by a message type manager that outlives a single
 * message, so the fixture shuts it down after each test.
 */
#include "property/PropertyMapTestSupport.h"

#include "core/message/ZKUMessageTypeManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyMapMessageFactory.h"

#include <memory>

namespace
{
using MapPtr = ZKURefCountedPtr<IZKPropertyMap>;
using MessagePtr = ZKURefCountedPtr<ZKUMessage>;

ZKPropertyKey messageKey(char const* text)
{
    return ZKPropertyKey(ZKStringToken(text));
}

class ZKPropertyMapMessageTest : public PropertyMapTest
{
protected:
    ~ZKPropertyMapMessageTest() override { ZKUMessageTypeManager::shutdown(); }
};

TEST_F(ZKPropertyMapMessageTest, AMessageWithoutAMapGetsAnEmptyOneAndSharesAGivenOne)
{
    std::unique_ptr<ZKPropertyMapMessage> const fresh(
        ZKPropertyMapMessageFactory().createPropertyMapMessage(kAllocBucketGeneral, 7, nullptr));
    ASSERT_NE(fresh, nullptr);
    MapPtr const own = fresh->getVal();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->empty());
    EXPECT_EQ(own->getResourceName(), ZKUResourceName(u"propertyMap"));
    EXPECT_EQ(fresh->getTypeId(), 7u);
    EXPECT_TRUE(fresh->isPropertyMapMessage());

    MapPtr const given = newMap();
    // The message takes a reference to the map, not a copy: this test and the message make the
    // count of 2.
    ZKPropertyMapMessage const message(7, given);
    EXPECT_EQ(message.getVal(), given);
    EXPECT_EQ(given->getRefCount(), 2);
}

TEST_F(ZKPropertyMapMessageTest, AClonesMapIsItsOwnButNestedContainersStayShared)
{
    MapPtr const nested = newMap();
    MapPtr const payload = newMap();
    payload->setProperty(messageKey("Count"), 1, kAllocBucketGeneral);
    payload->addProperty(messageKey("Nested"), makeValue(nested));
    ZKPropertyMapMessage const message(3, payload);

    MessagePtr const clone(message.clone());
    ASSERT_TRUE(clone);
    ASSERT_TRUE(clone->isPropertyMapMessage());
    EXPECT_EQ(clone->getTypeId(), 3u);
    MapPtr const copy = static_cast<ZKPropertyMapMessage&>(*clone).getVal();
    EXPECT_NE(copy, payload);
    // Adds a key and changes an existing one, so a shared table and shared value objects would
    // both be noticed in the payload.
    copy->setProperty(messageKey("Added"), 2, kAllocBucketGeneral);
    copy->setProperty(messageKey("Count"), 5, kAllocBucketGeneral);
    EXPECT_EQ(payload->size(), 2u);
    EXPECT_EQ(payload->getInt(messageKey("Count")), 1);
    // The clone's nested map is the payload's own object, so a write through the clone shows up in
    // the original. Code that needs independence at this level must copy the nested map itself.
    copy->getPropertyMap(messageKey("Nested"))->setProperty(messageKey("Inner"), 4, kAllocBucketGeneral);
    EXPECT_EQ(nested->getInt(messageKey("Inner")), 4);
}

TEST_F(ZKPropertyMapMessageTest, LoadingFromAMapTakesTheTypeAndTheMapHeldUnderVal)
{
    ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
    // The next name assigned gets number 1. The message below starts with type 0, so the change
    // made by loading is visible.
    types->setNextTypeId(1);
    types->assignNextTypeId(ZKStringToken("Feed"));
    MapPtr const original = newMap();
    ZKPropertyMapMessage message(0, original);

    MapPtr const source = newMap();
    source->setProperty(ktypeToken, ZKStringToken("Feed"), kAllocBucketGeneral);
    message.loadFromPropertyMap(*source);
    EXPECT_EQ(message.getTypeId(), 1u);
    EXPECT_EQ(message.getVal(), original) << "without \"val\" the map stays";

    // The value key now exists but holds an integer, which must not clear or replace the map the
    // message has.
    source->setProperty(kvalToken, 5, kAllocBucketGeneral);
    message.loadFromPropertyMap(*source);
    EXPECT_EQ(message.getVal(), original) << "a \"val\" holding no map keeps the map";

    MapPtr const held = newMap();
    // Replaces the integer 5 under the same key, so the next load finds a map there.
    source->addProperty(kvalToken, makeValue(held));
    message.loadFromPropertyMap(*source);
    EXPECT_EQ(message.getVal(), held);
    EXPECT_EQ(held->getRefCount(), 3) << "the source's value, the message and this test";
}
} // namespace
