// Operators, copiers and message senders in XML, and what the loaded senders send.
#include "property/xml/CompositeXMLTestSupport.h"

#include "entity/ZKEntityPropMessageSender.h"
#include "logic/ZKATargetedPropertyMapMessageSender.h"
#include "logic/ZKPropertyMapOperatorPredicate.h"
#include "logic/ZKPropertyMapPropertySetter.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "logic/ZKStateCyclerPropertyMapOperator.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapOperatorList.h"

#include <typeinfo>

namespace
{
using Log = std::vector<std::string>;
using OperatorPtr = ZKURefCountedPtr<IZKPropertyMapOperator>;

bool mentions(std::string const& text, std::string const& part)
{
    return text.find(part) != std::string::npos;
}

// Logs "type" for untargeted and "type@target" for targeted messages of the types 7 and 8.
class OperatorXMLTest : public CompositeXMLTest
{
protected:
    OperatorXMLTest()
    {
        for (unsigned int type : {7u, 8u})
        {
            mUntargeted.subscribe(type);
            // The first 7 is the target's id, the same number the tests put under "GUID", and has
            // nothing to do with message type 7. Both types are subscribed for that one target.
            mBus.subscribeToTargetedMessage(7, type, &mTargeted);
        }
    }
    // The listeners are members of this class and are destroyed before the bus, which belongs to
    // the base. They have to be taken off it here, or it would keep pointers to dead listeners.
    ~OperatorXMLTest() override
    {
        for (unsigned int type : {7u, 8u})
        {
            mUntargeted.unsubscribe(type);
            mBus.unsubscribeToTargetedMessage(7, type, &mTargeted);
        }
    }
    static std::string msgChild(char const* type) { return property("msg", "Message", message(type)); }
    // The value is stored as an unsigned int, which is how the targeted senders find their target
    // under "GUID".
    ZKURefCountedPtr<IZKPropertyMap> mapWith(char const* key, unsigned int value)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(mMapFactory.createPropertyMap(kAllocBucketGeneral));
        map->setProperty(ZKPropertyKey(ZKStringToken(key)), value, kAllocBucketGeneral);
        return map;
    }

    // Declared before the listeners because they are given a reference to it, and members are
    // built in the order of their declaration.
    Log mLog;
    // An entry is the listener's prefix, a colon and the type, so type 8 is logged as ":8" here
    // and as "@7::8" by the targeted listener.
    LoggingListener mUntargeted{"", 0, mBus, mLog};
    LoggingListener mTargeted{"@7:", 0, mBus, mLog};
};

TEST_F(OperatorXMLTest, MessageSendersSendInFileOrderAndSaveMsgChildren)
{
    // "None" is no known type. Its null message is left out of the sender, which then sends only
    // the two others.
    auto const loaded =
        load(property("S", "MessageSender", msgChild("Pong") + msgChild("Ping") + msgChild("None")));
    auto const& sender = held<OperatorPtr>(loaded);
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->getOperatorType(), kPropertyType_MessageSender);
    auto const map = mapWith("GUID", 7);
    sender->operate(*map);
    // The second run logs the same two messages, so sending does not use them up. The map has a
    // GUID, yet no "@7:" entry appears, because this sender does not look at it.
    sender->operate(*map);
    EXPECT_EQ(mLog, Log({":8", ":7", ":8", ":7"}));

    std::string const saved = save("S", kPropertyType_MessageSender, *loaded);
    EXPECT_TRUE(mentions(
        saved, "<Property name=\"msg\" type=\"Message\"><Property name=\"type\" type=\"stringtoken\" "
               "val=\"Pong\""))
        << saved;
    auto const reloaded = load(saved);
    mLog.clear();
    // Running the reloaded sender shows that the order as well as the messages came through the
    // save.
    held<OperatorPtr>(reloaded)->operate(*map);
    EXPECT_EQ(mLog, Log({":8", ":7"}));
}

TEST_F(OperatorXMLTest, TargetedMessageSendersSendToTheMapsGUIDOnly)
{
    auto const loaded = load(property("S", "TargetedMessageSender", msgChild("Ping")));
    auto const& sender = held<OperatorPtr>(loaded);
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->getOperatorType(), kPropertyType_TargetedMessageSender);
    sender->operate(*mapWith("GUID", 7));
    EXPECT_EQ(mLog, Log({"@7::7"}));
    mLog.clear();
    // Without a GUID there is no target, and the message is dropped. It is not sent untargeted
    // instead, which the other listener would have logged.
    sender->operate(*mapWith("Other", 7));
    EXPECT_TRUE(mLog.empty());
    auto const reloaded = load(save("S", kPropertyType_TargetedMessageSender, *loaded));
    EXPECT_EQ(held<OperatorPtr>(reloaded)->getOperatorType(), kPropertyType_TargetedMessageSender);
}

TEST_F(OperatorXMLTest, PropertyMapSendersCopyAllUnlessToldOtherwise)
{
    struct Case
    {
        std::string copyAll;
        bool expected;
    };
    // The last case has the right name and a value of 0, but as an int. A CopyAll that is not a
    // bool is ignored, so the default of true stays.
    for (Case const& c :
         {Case{"", true}, Case{"<Property name=\"CopyAll\" type=\"bool\" val=\"false\"/>", false},
          Case{"<Property name=\"CopyAll\" type=\"int\" val=\"0\"/>", true}})
    {
        auto const loaded = load(property("S", "PropertyMapMessageSender", msgChild("Pong") + c.copyAll));
        // The operator comes back as its interface, and the cast reaches the getters of the
        // concrete sender. It also proves that the right class was made.
        auto const* sender =
            dynamic_cast<ZKPropertyMapPropMessageSender const*>(held<OperatorPtr>(loaded).get());
        ASSERT_NE(sender, nullptr);
        EXPECT_EQ(sender->getCopyAll(), c.expected) << c.copyAll;
        ASSERT_TRUE(sender->getMessageToSend());
        EXPECT_EQ(sender->getMessageToSend()->getTypeId(), 8u);
    }
}

TEST_F(OperatorXMLTest, TargetedPropertyMapSendersDefaultToGUIDAndSaveOnlyOtherKeys)
{
    auto const plain = load(property("S", "TargetedPropertyMapMessageSender", msgChild("Pong")));
    auto const* sender =
        dynamic_cast<ZKATargetedPropertyMapMessageSender const*>(held<OperatorPtr>(plain).get());
    ASSERT_NE(sender, nullptr);
    EXPECT_TRUE(sender->getTargetKey() == kGUIDToken);
    held<OperatorPtr>(plain)->operate(*mapWith("GUID", 7));
    EXPECT_EQ(mLog, Log({"@7::8"}));
    // The default key is not written, so a file without a PropertyKey means GUID and has to keep
    // meaning it.
    EXPECT_FALSE(mentions(save("S", kPropertyType_TargetedPropertyMapMessageSender, *plain), "PropertyKey"));

    auto const owned = load(
        property("S", "TargetedPropertyMapMessageSender",
                 msgChild("Pong") + "<Property name=\"PropertyKey\" type=\"PropertyKey\" val=\"Owner\"/>"));
    std::string const saved = save("S", kPropertyType_TargetedPropertyMapMessageSender, *owned);
    EXPECT_TRUE(mentions(saved, "name=\"PropertyKey\" type=\"PropertyKey\" val=\"Owner\"")) << saved;
    // "Owner" is not the default and has to be in the file, as the reloaded sender would otherwise
    // aim at GUID without any error.
    auto const reloadedValue = load(saved);
    auto const* reloaded =
        dynamic_cast<ZKATargetedPropertyMapMessageSender const*>(held<OperatorPtr>(reloadedValue).get());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->getTargetKey() == ZKPropertyKey(ZKStringToken("Owner")));
}

TEST_F(OperatorXMLTest, ListsLoadTheirKindKeepOnlyOperatorsAndSaveUnnamedChildren)
{
    std::string const setter =
        property("X", "PropertySetter", "<Property name=\"Size\" type=\"int\" val=\"3\"/>");
    // Two operators with an int between them. The int is dropped, which leaves the 2 operators
    // expected of each kind.
    std::string const children = setter + "<Property name=\"N\" type=\"int\" val=\"1\"/>" +
                                 property("Y", "MessageSender", msgChild("Ping"));
    struct Case
    {
        char const* type;
        ZKPropertyType expected;
    };
    for (Case const& c : {Case{"PropertyMapOperatorList", kPropertyType_PropertyMapOperatorList},
                          Case{"PropertyMapOperatorRandom", kPropertyType_PropertyMapOperatorRandom},
                          Case{"StateCycler", kPropertyType_StateCycler}})
    {
        auto const loaded = load(property("L", c.type, children));
        // The three kinds can all be viewed as this list class, so only getOperatorType() tells
        // which one was loaded.
        auto const* list = dynamic_cast<ZKPropertyMapOperatorList const*>(held<OperatorPtr>(loaded).get());
        ASSERT_NE(list, nullptr) << c.type;
        EXPECT_EQ(list->getOperatorType(), c.expected);
        EXPECT_EQ(list->getOperators().size(), 2u);
        std::string const saved = save("L", c.expected, *loaded);
        // The children came in as "X" and "Y". Their names are not kept and they are written with
        // an empty one, while their types are needed to load them again.
        EXPECT_TRUE(mentions(saved, "<Property name=\"\" type=\"PropertySetter\">")) << saved;
        EXPECT_TRUE(mentions(saved, "<Property name=\"\" type=\"MessageSender\">")) << saved;
    }
    // Two cyclers loaded from the same text must get different ids, so the id is made on loading
    // and does not come from the file.
    auto const first = load(property("L", "StateCycler", children));
    auto const second = load(property("L", "StateCycler", children));
    EXPECT_NE(dynamic_cast<ZKStateCyclerPropertyMapOperator const&>(*held<OperatorPtr>(first)).getId(),
              dynamic_cast<ZKStateCyclerPropertyMapOperator const&>(*held<OperatorPtr>(second)).getId());
}

TEST_F(OperatorXMLTest, OperatorListsRunWithoutAllocating)
{
    auto const loaded = load(property("L", "PropertyMapOperatorList",
                                      property("A", "MessageSender", msgChild("Ping") + msgChild("Ping")) +
                                          property("B", "TargetedMessageSender", msgChild("Ping"))));
    auto const map = mapWith("GUID", 7);
    // The first run is a warm-up: whatever is allocated once, on first use, is done before the
    // measurement starts. Only the second run lies between the two readings.
    held<OperatorPtr>(loaded)->operate(*map);
    auto const before = memoryManagerUse();
    held<OperatorPtr>(loaded)->operate(*map);
    EXPECT_EQ(memoryManagerUse(), before);
    // A run sends three messages, two untargeted and one targeted, so two runs log 6. This shows
    // that the measured run did send its messages.
    EXPECT_EQ(mLog.size(), 6u);
}

TEST_F(OperatorXMLTest, CopiersSaveSourceKeyOnlyWhereItDiffers)
{
    // Three ways to name the source: none, another key, and an empty one. None and empty both mean
    // that the key is its own source.
    auto const loaded =
        load(property("C", "PropCopier", "<Size/><Colour sourceKey=\"Paint\"/><Name sourceKey=\"\"/>"));
    auto const& copier = held<ZKURefCountedPtr<ZKSelectPropertyCopier>>(loaded);
    ASSERT_TRUE(copier);
    ASSERT_EQ(copier->getEntries().size(), 3u);
    EXPECT_TRUE(copier->getEntries()[1].key == ZKPropertyKey(ZKStringToken("Colour")));
    EXPECT_TRUE(copier->getEntries()[1].sourceKey == ZKPropertyKey(ZKStringToken("Paint")));
    EXPECT_TRUE(copier->getEntries()[2].sourceKey == ZKPropertyKey(ZKStringToken("Name")));
    // Only "Colour" gets a sourceKey, since its source differs. The empty one of "Name" is not
    // written again.
    EXPECT_EQ(
        save("C", kPropertyType_PropCopier, *loaded),
        "<Property name=\"C\" type=\"PropCopier\"><Size /><Colour sourceKey=\"Paint\" /><Name /></Property>");
}

TEST_F(OperatorXMLTest, OperatorsRoundTripExactly)
{
    // Written just as the saver does it, with a space before the "/>", because the saved text is
    // compared with this one character by character.
    std::string const description = "<Property name=\"KeyToSet\" type=\"PropertyKey\" val=\"Size\" />"
                                    "<Property name=\"Size\" type=\"int\" val=\"3\" />";
    for (std::string const& text :
         {property("O", "PropertySetter", description), property("O", "CountChangedOperator", description),
          property("O", "PropertyMapOperatorApplier",
                   "<Property name=\"PropertyKey\" type=\"PropertyKey\" val=\"Size\" />"),
          property("O", "PropertyMapOperatorPredicate",
                   "<Property name=\"Operator\" type=\"PropertySetter\">" + description +
                       "</Property>"
                       "<Property name=\"Pass\" type=\"bool\" val=\"true\" />")})
    {
        auto const loaded = load(text);
        ASSERT_TRUE(loaded) << text;
        // The loaded operator says which saver to use, so a loader that makes the wrong kind shows
        // up in the comparison as well.
        ZKPropertyType const type = held<OperatorPtr>(loaded)->getOperatorType();
        EXPECT_EQ(save("O", type, *loaded), text);
    }
}

TEST_F(OperatorXMLTest, GenericOperatorsSaveAsTheirConcreteType)
{
    auto const loaded =
        load(property("O", "PropertySetter", "<Property name=\"Size\" type=\"int\" val=\"3\"/>"));
    // Saved under the general operator type, for which there is a saver but no loader. The saver
    // has to write the concrete type into the file, or the text could not be loaded again.
    std::string const saved = save("O", kPropertyType_PropertyMapOperator, *loaded);
    EXPECT_TRUE(saved.starts_with("<Property name=\"O\" type=\"PropertySetter\">")) << saved;
    EXPECT_NE(dynamic_cast<ZKPropertyMapPropertySetter const*>(held<OperatorPtr>(load(saved)).get()),
              nullptr);
}

TEST_F(OperatorXMLTest, PredicatesRunTheirOperatorOnMapsThatPass)
{
    auto const loaded = load(property("O", "PropertyMapOperatorPredicate",
                                      property("Operator", "MessageSender", msgChild("Ping"))));
    auto const map = mapWith("GUID", 7);
    // The map has no "Pass" yet, so the predicate fails and its operator does not run. A missing
    // key counts as not passing.
    held<OperatorPtr>(loaded)->operate(*map);
    EXPECT_TRUE(mLog.empty());
    // The same map passes once the key is set, so the test is made afresh on each run and no
    // earlier result is kept.
    map->setProperty(ZKPropertyKey(ZKStringToken("Pass")), true, kAllocBucketGeneral);
    held<OperatorPtr>(loaded)->operate(*map);
    EXPECT_EQ(mLog, Log({":7"}));
}

TEST_F(OperatorXMLTest, ValuesOfAnotherKindAreNotTakenAsOperatorsOrMessages)
{
    // The "Operator" child is an int, so the predicate ends up without an operator. Running it
    // must do nothing; that its log is empty is checked at the end, together with the sender's.
    auto const predicate = load(property("O", "PropertyMapOperatorPredicate",
                                         "<Property name=\"Operator\" type=\"int\" val=\"1\"/>"
                                         "<Property name=\"Pass\" type=\"bool\" val=\"true\"/>"));
    auto const map = mapWith("GUID", 7);
    held<OperatorPtr>(predicate)->operate(*map);
    // Both names are right and both types are wrong. The values are ignored, and the getters
    // return null instead of a value read as another type.
    auto const sender = load(property("S", "PropertyMapMessageSender",
                                      "<Property name=\"msg\" type=\"int\" val=\"1\"/>"
                                      "<Property name=\"PropCopier\" type=\"string\" val=\"x\"/>"));
    auto const* propSender =
        dynamic_cast<ZKPropertyMapPropMessageSender const*>(held<OperatorPtr>(sender).get());
    ASSERT_NE(propSender, nullptr);
    EXPECT_FALSE(propSender->getMessageToSend());
    EXPECT_FALSE(propSender->getPropertyCopier());
    // "Ping" is a known message type, but not a property map message as "Pong" is, so this sender
    // does not accept it either.
    auto const plain = load(property("S", "PropertyMapMessageSender", msgChild("Ping")));
    EXPECT_FALSE(
        dynamic_cast<ZKPropertyMapPropMessageSender const&>(*held<OperatorPtr>(plain)).getMessageToSend());
    // A sender without a message can still be run and sends nothing.
    held<OperatorPtr>(sender)->operate(*map);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(OperatorXMLTest, EntityPropertySendersKeepTheirMessageThroughSaveAndLoad)
{
    // Here the message is an element called "msg" with its type in an attribute and the contents
    // as its children, unlike the Message properties used by the senders above. The keys to fill
    // are given as bare element names.
    auto const loaded =
        load(property("E", "EntPropMessageSender",
                      "<msg type=\"Pong\"><Property name=\"Size\" type=\"int\" val=\"4\"/></msg>"
                      "<propKeys><GUID/><Size/></propKeys>"));
    std::string const saved = save("E", kPropertyType_EntPropMessageSender, *loaded);
    auto const reloaded = load(saved);
    // Entity operators are held under their own interface, so the value is asked for by that type
    // and not as an OperatorPtr.
    auto const* sender = dynamic_cast<ZKEntityPropMessageSender const*>(
        held<ZKURefCountedPtr<IZKEntityOperator>>(reloaded).get());
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(sender->getMessageToSend(), nullptr) << saved;
    EXPECT_EQ(sender->getMessageToSend()->getTypeId(), 8u);
    // Checks the message's contents as well as its type, since the saver has to write both.
    EXPECT_EQ(sender->getMessageToSend()->getVal()->getInt(ZKPropertyKey(ZKStringToken("Size"))), 4);
    ASSERT_EQ(sender->getKeysToFill().size(), 2u);
    // "Size" comes second, as in the file, so the order of the keys is kept through saving and
    // loading.
    EXPECT_TRUE(sender->getKeysToFill()[1] == ZKPropertyKey(ZKStringToken("Size")));
}
} // namespace
