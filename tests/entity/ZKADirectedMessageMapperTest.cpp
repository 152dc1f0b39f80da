// Messages directed at an entity by name reach only the listeners of that entity's GUID.
#include "entity/EntityTestSupport.h"

#include "core/message/BusTestSupport.h"
#include "core/message/ZKADirectedMessageMapper.h"
#include "core/message/ZKASendDirectedMessageToEntityByNameMessage.h"

namespace
{
// Two listeners wait for the same message type, one for target GUID 12 and one without a target,
// so the shared log shows who was reached.
class DirectedMessageMapperTest : public EntityTest
{
protected:
    DirectedMessageMapperTest()
    {
        // The mapper gets only the name of a message type, so the factory needs a prototype to
        // make the message from.
        mFactory.registerMessagePrototype(ZKAMsg::EntityDeleting, new ZKUMessage(ZKAMsg::EntityDeleting));
        mBus.subscribeToTargetedMessage(12, ZKAMsg::EntityDeleting, &mTargeted);
        mUntargeted.subscribe(ZKAMsg::EntityDeleting);
        spawn(12, "Panda");
    }
    ~DirectedMessageMapperTest() override
    {
        // The bus belongs to a base class and outlives the listeners, so they are taken off it
        // before they are destroyed.
        mBus.unsubscribeToTargetedMessage(12, ZKAMsg::EntityDeleting, &mTargeted);
        mUntargeted.unsubscribe(ZKAMsg::EntityDeleting);
    }
    void send(char const* entity, char const* type)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(ZKPropertyKey(ZKStringToken("type")), ZKStringToken(type), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKASendDirectedMessageToEntityByNameMessage(ZKStringToken(entity), map));
    }

    // Declared before the mapper, which is constructed with it; likewise the log comes before the
    // listeners that write to it.
    ZKUMessageFactory mFactory;
    ZKADirectedMessageMapper mMapper{mBus, mManager, mFactory};
    BusLog mLog;
    LoggingListener mTargeted{"panda", 0, mBus, mLog};
    LoggingListener mUntargeted{"anyone", 0, mBus, mLog};
};

TEST_F(DirectedMessageMapperTest, ReachesOnlyTheNamedEntitysListeners)
{
    send("Panda", "EntityDeleting");
    // Comparing the whole log also proves that the untargeted listener heard nothing.
    EXPECT_EQ(mLog, BusLog({"panda:" + std::to_string(ZKAMsg::EntityDeleting)}));
}

TEST_F(DirectedMessageMapperTest, UnknownEntitiesAndMessagesAreDropped)
{
    // Each call has one unknown part: first the entity, then the message type.
    send("Tiger", "EntityDeleting");
    send("Panda", "NoSuchMessage");
    EXPECT_TRUE(mLog.empty());
}
} // namespace
