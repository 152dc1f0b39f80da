/*
 * Runs the game's message registry against the shared type manager and factory, then checks what
 * they hand out. Each test starts with a fresh registration by the fixture, types first and
 * prototypes second, and makes messages through the two make helpers, by name or from XML. The
 * tests fix the numbering of names, the number of prototypes, and the values and classes that
 * cloned prototypes carry.
 */
#include "core/message/ZKAMessageTypeRegistry.h"
#include "MessageTestSupport.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKASendDirectedMessageToEntityByNameMessage.h"
#include "core/message/ZKEntityMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

namespace
{
class ZKAMessageTypeRegistryTest : public MessageTest
{
protected:
    ZKAMessageTypeRegistryTest()
    {
        mRegistry.registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mRegistry.initMessageFactory(ZKUMessageFactory::getMessageFactory());
    }
    static std::unique_ptr<ZKUMessage> make(char const* name)
    {
        // createMessage hands over a message that the caller must delete; a null result simply
        // becomes an empty pointer.
        return std::unique_ptr<ZKUMessage>(
            ZKUMessageFactory::getMessageFactory()->createMessage(ZKStringToken(name)));
    }
    static std::unique_ptr<ZKUMessage> make(ZKUXMLNode const& element)
    {
        return std::unique_ptr<ZKUMessage>(ZKUMessageFactory::getMessageFactory()->createMessage(element));
    }

    ZKAMessageTypeRegistry mRegistry;
};

TEST_F(ZKAMessageTypeRegistryTest, NamesTakeIdsFromFourThousandInOrder)
{
    struct Case
    {
        char const* name;
        unsigned int id;
        unsigned int holder;
    };
    // Each id is 4000 plus the name's position, so 4277 belongs to the 278th name. One name added
    // or left out in the middle would shift all later ids, which these samples would show. The
    // name and its holder may be spelled differently, as with AddSelectionGraphic.
    for (Case const& c :
         {Case{"EntityDirtAmountUpdate", 4000, ZKAMsg::EntityDirtAmountUpdate},
          Case{"SendDirectedMessageByEntityName", 4018, ZKAMsg::SendDirectedMessageByEntityName},
          Case{"AddSelectionGraphic", 4028, ZKAMsg::AddEntitySelectionGraphic},
          Case{"RenderSelectionGraphics", 4031, ZKAMsg::RenderEntitySelectionGraphics},
          Case{"SetupAnimalsForChallenge", 4277, ZKAMsg::SetupAnimalsForChallenge}})
    {
        EXPECT_EQ(typeId(c.name), c.id) << c.name;
        EXPECT_EQ(c.holder, c.id) << c.name;
    }
}

TEST_F(ZKAMessageTypeRegistryTest, TwoHundredFortyFourTypesHavePrototypes)
{
    int made = 0;
    // The range covers 278 ids, so 34 of them give null because no prototype stands behind them.
    for (unsigned int id = 4000; id <= 4277; ++id)
    {
        std::unique_ptr<ZKUMessage> const message(ZKUMessageFactory::getMessageFactory()->createMessage(id));
        made += message ? 1 : 0;
    }
    EXPECT_EQ(made, 244);
    // Having an id is not enough to be made by name: RenderSelectionGraphics has id 4031 and still
    // gives null.
    for (char const* name :
         {"SettingFullyLoaded", "EntityDirtAmountUpdate", "DirtRemovedFromAnimal", "RenderSelectionGraphics"})
    {
        EXPECT_EQ(make(name), nullptr) << name;
    }
}

TEST_F(ZKAMessageTypeRegistryTest, PrototypeValuesSurviveLoadingWithoutPayload)
{
    // The element carries a type but no value, so loading must leave the 1.0 that came with the
    // prototype.
    auto const zoom = make(element("<M type=\"SwitchToZoomMap\"/>"));
    ASSERT_NE(dynamic_cast<ZKUFloatMessage*>(zoom.get()), nullptr);
    EXPECT_EQ(static_cast<ZKUFloatMessage&>(*zoom).getValue(), 1.0f);
    auto const angle = make("SetMaxAttentionTargetTrackingAngle");
    // The checked cast comes first because the static_cast below it would accept a message of the
    // wrong class silently.
    ASSERT_NE(dynamic_cast<ZKUIntMessage*>(angle.get()), nullptr);
    EXPECT_EQ(static_cast<ZKUIntMessage&>(*angle).getValue(), 180);
    for (char const* name : {"AllowMessageBox", "EnableAttentionTargetTracking"})
    {
        auto const flag = make(name);
        ASSERT_NE(dynamic_cast<ZKUBoolMessage*>(flag.get()), nullptr) << name;
        EXPECT_TRUE(static_cast<ZKUBoolMessage&>(*flag).getValue()) << name;
    }
    // A false value here shows that the true ones above come from their own prototypes and not
    // from a common default.
    EXPECT_FALSE(static_cast<ZKUBoolMessage&>(*make("EntityBeingHeld")).getValue());
}

TEST_F(ZKAMessageTypeRegistryTest, EntityMessagesAreMadeAsPlainMessages)
{
    auto const hide = make(element("<M type=\"HideEntity\"/>"));
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->getTypeId(), ZKAMsg::HideEntity);
    // Code that receives such a message from the factory cannot cast it to ZKEntityMsg, even
    // though its type concerns an entity.
    EXPECT_EQ(dynamic_cast<ZKEntityMsg*>(hide.get()), nullptr);
    EXPECT_TRUE(make("SpawnEntity")->isPropertyMapMessage());
}

TEST_F(ZKAMessageTypeRegistryTest, DirectedMessageLoadsEntityNameAndSharesItsMapWhenCloned)
{
    auto const fromXML = make(element("<M type=\"SendDirectedMessageByEntityName\" EntityName=\"Lion\"/>"));
    auto* directed = dynamic_cast<ZKASendDirectedMessageToEntityByNameMessage*>(fromXML.get());
    ASSERT_NE(directed, nullptr);
    EXPECT_EQ(directed->getTypeId(), 4018u);
    EXPECT_EQ(directed->getEntityName(), ZKStringToken("Lion"));
    std::unique_ptr<ZKUMessage> const copy(directed->clone());
    auto const& copied = static_cast<ZKASendDirectedMessageToEntityByNameMessage&>(*copy);
    EXPECT_EQ(copied.getEntityName(), ZKStringToken("Lion"));
    // The clone holds the same map and not a copy, so a change made through one message shows in
    // the other.
    EXPECT_EQ(copied.getVal().get(), directed->getVal().get());

    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    data->setProperty(ktypeToken, ZKStringToken("SendDirectedMessageByEntityName"), kAllocBucketGeneral);
    data->setProperty(kEntityNameToken, ZKStringToken("Zebra"), kAllocBucketGeneral);
    // Made by name, the message starts as a bare clone; the entity name arrives only with the load
    // from the map.
    auto const fromMap = make("SendDirectedMessageByEntityName");
    fromMap->loadFromPropertyMap(*data);
    EXPECT_EQ(static_cast<ZKASendDirectedMessageToEntityByNameMessage&>(*fromMap).getEntityName(),
              ZKStringToken("Zebra"));
}
} // namespace
