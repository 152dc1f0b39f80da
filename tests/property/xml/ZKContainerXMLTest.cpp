// Pairs, vectors, messages, entity-operator lists and interactables in XML.
#include "property/xml/CompositeXMLTestSupport.h"

#include "core/message/ZKAMessageListFromXMLParser.h"
#include "entity/ZKEntityOperatorList.h"
#include "entity/ZKEntityPropMessageSender.h"
#include "input/ZKInteractableEntityProperty.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "property/xml/ZKInteractableEntityPropertyLoaderXML.h"
#include "property/xml/ZKInteractableEntityPropertySaverXML.h"
#include "property/xml/ZKPropertyLoaderXMLEntityOperatorList.h"
#include "property/xml/ZKPropertyLoaderXMLZKUMessage.h"
#include "property/xml/ZKPropertySaverXMLEntityOperatorList.h"

namespace
{
bool contains(std::string const& text, std::string const& part)
{
    return text.find(part) != std::string::npos;
}

// Adds a loader and a saver for the two container types that the engine's registrars leave out.
// They are given the registry or the saver itself, as their children can be of other registered
// types.
class ContainerXMLTest : public CompositeXMLTest
{
protected:
    ContainerXMLTest()
    {
        mLoaders.registerLoader(kPropertyType_EntityOperatorList,
                                new ZKPropertyLoaderXMLEntityOperatorList(mLoaders));
        mSaver.addPropertySaver(kPropertyType_EntityOperatorList,
                                new ZKPropertySaverXMLEntityOperatorList(mSaver));
        mLoaders.registerLoader(kPropertyType_Interactable,
                                new ZKInteractableEntityPropertyLoaderXML(mLoaders));
        mSaver.addPropertySaver(kPropertyType_Interactable, new ZKInteractableEntityPropertySaverXML(mSaver));
    }
};

TEST_F(ContainerXMLTest, PairsLoadInEitherElementOrderAndSaveKeyFirst)
{
    std::string const key = "<Property name=\"Key\" type=\"int\" val=\"4\"/>";
    std::string const value = "<Property name=\"Value\" type=\"vector3\" val=\"1 2 3\"/>";
    // Key and value are told apart by the child's name and not by its position, so both orders
    // must give the same pair.
    for (std::string const& children : {key + value, value + key})
    {
        auto const loaded = load(property("P", "propertypair", children));
        auto const& pair = held<ZKURefCountedPtr<IZKPropertyPair>>(loaded);
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->getKeyTypeValuePair().type, kPropertyType_int);
        EXPECT_EQ(pair->first()->get<int>(), 4);
        EXPECT_EQ(pair->getValueTypeValuePair().type, kPropertyType_vector3);
        std::string const saved = save("P", kPropertyType_propertypair, *loaded);
        // The saved order is fixed: the key comes first even when the value came first in the
        // file.
        EXPECT_LT(saved.find("name=\"Key\""), saved.find("name=\"Value\"")) << saved;
    }
}

TEST_F(ContainerXMLTest, APairWithoutAValueChildHasANullValue)
{
    // The child called "Other" is passed over and the key is still found behind it. The missing
    // value stays a null pointer and no default value is made up, so callers of second() have to
    // check it.
    auto const loaded = load(property("P", "propertypair",
                                      "<Property name=\"Other\" type=\"int\" val=\"1\"/>"
                                      "<Property name=\"Key\" type=\"int\" val=\"2\"/>"));
    auto const& pair = held<ZKURefCountedPtr<IZKPropertyPair>>(loaded);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first()->get<int>(), 2);
    EXPECT_EQ(pair->second(), nullptr);
}

TEST_F(ContainerXMLTest, VectorsSkipChildrenWithoutTypeAndKeepOrder)
{
    // The middle child has a value but no type, so no loader can be chosen. It is reported and
    // left out, and the string moves up to index 1, which means that an index need not match the
    // child's place in the file.
    auto const loaded = load(property("V", "propertyvector",
                                      "<Property type=\"int\" val=\"1\"/><Property val=\"2\"/>"
                                      "<Property type=\"string\" val=\"three\"/>"));
    auto const& vector = held<ZKURefCountedPtr<IZKPropertyVector>>(loaded);
    ASSERT_TRUE(vector);
    ASSERT_EQ(vector->size(), 2u);
    EXPECT_EQ(vector->at(0)->get<int>(), 1);
    EXPECT_TRUE(vector->at(1)->get<ZKString>() == "three");
    EXPECT_EQ(mErrors.reports, std::vector<std::string>({"Property missing 'type' attribute"}));
    std::string const saved = save("V", kPropertyType_propertyvector, *loaded);
    // Elements have no key and are written with an empty name.
    EXPECT_TRUE(contains(saved, "<Property name=\"\" type=\"int\" val=\"1\"")) << saved;
}

TEST_F(ContainerXMLTest, MessagesRoundTripWithTheirType)
{
    auto const loaded = load(property("M", "Message", message("Pong")));
    auto const& loadedMessage = held<ZKURefCountedPtr<ZKUMessage>>(loaded);
    ASSERT_TRUE(loadedMessage);
    // "Pong" is the message type with id 8, and "Ping" has id 7 in the tests that follow.
    EXPECT_EQ(loadedMessage->getTypeId(), 8u);
    EXPECT_TRUE(loadedMessage->isPropertyMapMessage());

    // Loads the saved text again instead of comparing it, so the test depends on the type
    // surviving and not on the exact layout.
    auto const reloaded = load(save("M", kPropertyType_Message, *loaded));
    auto const& again = held<ZKURefCountedPtr<ZKUMessage>>(reloaded);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getTypeId(), 8u);
}

TEST_F(ContainerXMLTest, AMessageOfNoKnownTypeLoadsAsNull)
{
    // The first message names a type that does not exist, the second has no type child at all.
    for (std::string const& children :
         {message("Nothing"), std::string("<Property name=\"Size\" type=\"int\" val=\"1\"/>")})
    {
        auto const loaded = load(property("M", "Message", children));
        // There is a value in both cases and only the message inside it is null, so a caller has
        // to check the pointer as well as the value.
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(held<ZKURefCountedPtr<ZKUMessage>>(loaded));
    }
}

TEST_F(ContainerXMLTest, EntityOperatorListsKeepOperatorsOnlyAndSaveThemAsG)
{
    std::string const sender = property("S", "EntPropMessageSender", "<propKeys><Size/></propKeys>");
    // The int between the two senders is a valid property but no entity operator, so it is dropped
    // and 2 of the 3 children remain.
    auto const loaded = load(property("L", "EntityOperatorList",
                                      sender + "<Property name=\"N\" type=\"int\" val=\"1\"/>" + sender));
    auto const& list = held<ZKURefCountedPtr<ZKEntityOperatorList>>(loaded);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getOperators().size(), 2u);
    std::string const saved = save("L", kPropertyType_EntityOperatorList, *loaded);
    // The list does not keep the names of its children: both were called "S" and are written as
    // "G".
    EXPECT_TRUE(contains(saved, "<Property name=\"G\" type=\"EntPropMessageSender\"><propKeys><Size"))
        << saved;
    EXPECT_FALSE(contains(saved, "name=\"S\"")) << saved;
}

TEST_F(ContainerXMLTest, InteractablesHoldOneResponsePerMapAndSaveThemAsResponse)
{
    std::string const response =
        "<Property type=\"propertymap\"><Property name=\"Size\" type=\"int\" val=\"5\"/></Property>";
    auto const loaded = load(property("I", "Interactable", response + response));
    auto const& interactable = held<ZKURefCountedPtr<ZKInteractableEntityProperty>>(loaded);
    ASSERT_TRUE(interactable);
    ASSERT_EQ(interactable->getResponses().size(), 2u);
    // Looks at the second response, so that it is known to have its own description and not only
    // to be counted.
    EXPECT_EQ(interactable->getResponses()[1]->getDescription()->getInt(ZKPropertyKey(ZKStringToken("Size"))),
              5);
    // Responses without a mode answer none, and each is reported.
    EXPECT_EQ(mErrors.reports.size(), 2u);
    // The maps had no name in the file and are written as "response". Compared in full, so a
    // missing mode must not be added to the saved text either.
    EXPECT_EQ(save("I", kPropertyType_Interactable, *loaded),
              "<Property name=\"I\" type=\"Interactable\">"
              "<Property name=\"response\" type=\"propertymap\"><Property name=\"Size\" type=\"int\" "
              "val=\"5\" /></Property>"
              "<Property name=\"response\" type=\"propertymap\"><Property name=\"Size\" type=\"int\" "
              "val=\"5\" /></Property>"
              "</Property>");
}

// A response's mode is one of the engine's; a misspelt one is reported, never taken for another.
TEST_F(ContainerXMLTest, InteractableResponsesOfAnUnknownModeAreReported)
{
    // Builds a response map that has only a mode, so the two calls below differ in nothing but its
    // spelling.
    auto const response = [](char const* mode)
    {
        return std::string("<Property type=\"propertymap\"><Property name=\"interactionType\" type=\"Identifier\" "
                           "val=\"") +
               mode + "\"/></Property>";
    };
    auto const loaded = load(property("I", "Interactable", response("general") + response("genral")));
    auto const& interactable = held<ZKURefCountedPtr<ZKInteractableEntityProperty>>(loaded);
    ASSERT_TRUE(interactable);
    ASSERT_EQ(interactable->getResponses().size(), 2u);
    EXPECT_EQ(interactable->getResponses()[0]->getMode(), ZKIdentifier(ZKStringToken("general")));
    // The misspelt mode is kept as it was written and is not replaced, so only the report reveals
    // it. "general" adds no report, which is why exactly one is expected.
    EXPECT_EQ(interactable->getResponses()[1]->getMode(), ZKIdentifier(ZKStringToken("genral")));
    EXPECT_EQ(mErrors.reports, std::vector<std::string>{"Interactable response names no known interaction mode "
                                                        "('genral'): it answers no mode."});
}
} // namespace

namespace
{
TEST_F(ContainerXMLTest, MessageListsKeepANullEntryWhereNoMessageWasMade)
{
    // The parser wants the concrete message loader, so the cast relies on the registrar having put
    // that class in the Message slot.
    auto* const messages =
        static_cast<ZKPropertyLoaderXMLZKUMessage*>(mLoaders.findLoader(kPropertyType_Message));
    ZKUXMLNode const& root = element("<List>" + property("a", "Message", message("Ping")) +
                                     property("b", "Message", message("Nothing")) +
                                     property("c", "Message", message("Pong")) + "</List>");
    ZKAMessageListFromXMLParser::MessageList list;
    // Starts at the first child and goes on through its siblings, so the root's own name does not
    // matter.
    ZKAMessageListFromXMLParser(*messages).parseMessageList(root.getFirstChild(), kAllocBucketGeneral, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->getTypeId(), 7u);
    // The unknown message keeps its place as a null entry. The third message therefore stays at
    // index 2, and whoever walks the list has to skip nulls.
    EXPECT_FALSE(list[1]);
    EXPECT_EQ(list[2]->getTypeId(), 8u);
    // With no first node nothing is added and the list is not cleared, so the three earlier
    // entries remain.
    ZKAMessageListFromXMLParser(*messages).parseMessageList(nullptr, kAllocBucketGeneral, list);
    EXPECT_EQ(list.size(), 3u);
}
} // namespace
