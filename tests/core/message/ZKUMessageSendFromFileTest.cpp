// Messages described by XML elements, sent on the process-wide bus.
#include "core/message/MessageTestSupport.h"

#include "core/message/BusTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageSendFromFile.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
ZKPropertyKey key(char const* name)
{
    return ZKPropertyKey(ZKStringToken(name));
}

// "Ping" (7) is a plain message, "Data" (8) a property-map message whose prototype holds "Keep"
// and "Over"; the untargeted and the targeted listener log what reaches them.
class MessageSendFromFileTest : public MessageTest
{
protected:
    MessageSendFromFileTest()
    {
        IZKUMessageHandler::setMessageManager(&mBus);
        // The ids run on from the first argument, so "Ping" becomes 7 and "Data" 8, matching the
        // prototypes registered below.
        registerTypes(7, {"Ping", "Data"});
        ZKUMessageFactory* const factory = ZKUMessageFactory::getMessageFactory();
        factory->registerMessagePrototype(7, new ZKUMessage(7));
        ZKURefCountedPtr<IZKPropertyMap> const prototypeMap = newMap();
        prototypeMap->setProperty(key("Keep"), 1, kAllocBucketGeneral);
        prototypeMap->setProperty(key("Over"), 1, kAllocBucketGeneral);
        factory->registerMessagePrototype(8, new ZKPropertyMapMessage(8, prototypeMap));
        // Kept so that a test can look at the prototype's own map after messages have been made
        // from it.
        mPrototypeMap = prototypeMap;
        mAll.subscribe(7);
        mAll.subscribe(8);
        mBus.subscribeToTargetedMessage(5, 7, &mTargeted);
    }
    // The subscriptions are taken out while the bus and both listeners still exist, since members
    // are destroyed only after this body has run.
    ~MessageSendFromFileTest() override
    {
        mAll.unsubscribe(7);
        mAll.unsubscribe(8);
        mBus.unsubscribeToTargetedMessage(5, 7, &mTargeted);
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // The bus and the log are declared before the listeners built on them, so they are constructed
    // first and destroyed last.
    ZKUMessageManager mBus;
    BusLog mLog;
    LoggingListener mAll{"all", 0, mBus, mLog};
    LoggingListener mTargeted{"five", 0, mBus, mLog};
    ZKURefCountedPtr<IZKPropertyMap> mPrototypeMap;
};

TEST_F(MessageSendFromFileTest, DirectedMessagesReachOnlyTheTargetAtOnce)
{
    unsigned int const target = 5;
    ZKUMessageSendFromFile::sendDirectedMessageFromNode(element("<M type=\"Ping\"/>"), target);
    // The entry is there without any update, so the directed message was dispatched inside the
    // call. "all" is missing although it subscribes to 7: an untargeted subscription does not hear
    // directed messages.
    EXPECT_EQ(mLog, BusLog({"five:7"}));
    unsigned int const elsewhere = 6;
    // Neither of the next two calls adds to the log: nobody subscribes for target 6, and "Nothing"
    // is not a registered type.
    ZKUMessageSendFromFile::sendDirectedMessageFromNode(element("<M type=\"Ping\"/>"), elsewhere);
    ZKUMessageSendFromFile::sendDirectedMessageFromNode(element("<M type=\"Nothing\"/>"), target);
    EXPECT_EQ(mLog, BusLog({"five:7"}));
}

TEST_F(MessageSendFromFileTest, QueuedMessagesWaitForTheNextUpdateAndUnknownTypesSendNothing)
{
    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    data->setProperty(key("Over"), 2, kAllocBucketGeneral);
    ZKUMessageSendFromFile::enqueueMessageFromNode(element("<M type=\"Ping\"/>"));
    ZKUMessageSendFromFile::enqueueMessageFromNode(element("<M type=\"Nothing\"/>"));
    // "Ping" has a plain prototype without a map. The message is still queued and the data has no
    // effect on that, which accounts for the second "all:7" below.
    ZKUMessageSendFromFile::enqueuePropertyMapMessageFromNodeWithData(element("<M type=\"Ping\"/>"),
                                                                      data.get());
    EXPECT_TRUE(mLog.empty());
    mBus.update();
    EXPECT_EQ(mLog, BusLog({"all:7", "all:7"}));
}

TEST_F(MessageSendFromFileTest, DataIsCopiedIntoTheQueuedMessagesOwnMap)
{
    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    data->setProperty(key("Over"), 2, kAllocBucketGeneral);
    data->setProperty(key("Extra"), 3, kAllocBucketGeneral);
    ZKUMessageSendFromFile::enqueuePropertyMapMessageFromNodeWithData(element("<M type=\"Data\"/>"),
                                                                      data.get());
    std::vector<int> payload;
    // The cast to a property-map message holds because "Data" is the one type sent in this test; a
    // "Ping" arriving here would be a plain ZKUMessage.
    mAll.onMessage = [&payload](ZKUMessage const& message)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map =
            static_cast<ZKPropertyMapMessage const&>(message).getVal();
        for (char const* key : {"Keep", "Over", "Extra"})
        {
            // The loop variable hides the key() helper, so the property key is built directly. A
            // missing entry would show up as -1.
            payload.push_back(map->getInt(ZKPropertyKey(key), -1));
        }
    };
    mBus.update();
    // "Keep" stays 1 from the prototype, "Over" goes from 1 to 2 and "Extra" is added as 3.
    EXPECT_EQ(payload, std::vector<int>({1, 2, 3}));
    // The prototype's map still has 1 for "Over" and no "Extra", so messages made later do not
    // inherit this one's data.
    EXPECT_EQ(mPrototypeMap->getInt(key("Over"), -1), 1);
    EXPECT_EQ(mPrototypeMap->getInt(key("Extra"), -1), -1);
}

} // namespace
