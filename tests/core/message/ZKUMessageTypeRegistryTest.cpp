/*
 * Checks what message type registration leaves behind: the id of a name, the class of the message
 * made for it and that message's default payload. The fixture first registers the types with the
 * process-wide type manager and then fills the process-wide factory with prototypes. The tests
 * look up ids and names in the manager, and let the factory make messages by name or by id. A type
 * without a prototype yields null, which several tests count or check for.
 */
#include "core/message/ZKUMessageTypeRegistry.h"
#include "MessageTestSupport.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "core/message/ZKUStringTokenMessage.h"

#include <gtest/gtest.h>

namespace
{
class ZKUMessageTypeRegistryTest : public MessageTest
{
protected:
    ZKUMessageTypeRegistryTest()
    {
        mRegistry.registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mRegistry.initMessageFactory(ZKUMessageFactory::getMessageFactory());
    }
    // The caller owns the message the factory makes, so it goes straight into a unique_ptr; the
    // pointer is empty when the factory makes nothing.
    static std::unique_ptr<ZKUMessage> make(char const* name)
    {
        return std::unique_ptr<ZKUMessage>(
            ZKUMessageFactory::getMessageFactory()->createMessage(ZKStringToken(name)));
    }

    ZKUMessageTypeRegistry mRegistry;
};

TEST_F(ZKUMessageTypeRegistryTest, NamesTakeIdsOneToSeventyEightInOrder)
{
    struct Case
    {
        char const* name;
        unsigned int id;
        // Copied from the ZKUMsg variable when the case is built, which is after the fixture has
        // registered the types.
        unsigned int holder;
    };
    for (Case const& c : {Case{"TeleportAgent", 1, ZKUMsg::TeleportAgent},
                          Case{"PostLoad", 2, ZKUMsg::PostLoad}, Case{"ExitApp", 7, ZKUMsg::ExitApp},
                          Case{"ApproachingTerrainVertDown", 73, ZKUMsg::ApproachingTerrtainVertDown},
                          Case{"EndFall", 78, ZKUMsg::EndFall}})
    {
        EXPECT_EQ(typeId(c.name), c.id) << c.name;
        EXPECT_EQ(c.holder, c.id) << c.name;
    }
    ZKUMessageTypeManager const* types = ZKUMessageTypeManager::getMessageTypeManager();
    EXPECT_EQ(types->findNameById(69), ZKStringToken("TriggerSurfaceParticlesAtTransform"));
    EXPECT_EQ(types->findNameById(70), ZKStringToken("RegisterParticleSystem"));
    // 79 is one past the last id. An id without a name gives an empty token.
    EXPECT_EQ(types->findNameById(79), ZKStringToken());
}

TEST_F(ZKUMessageTypeRegistryTest, FiftySevenTypesHavePrototypes)
{
    int made = 0;
    for (unsigned int id = 1; id <= 78; ++id)
    {
        std::unique_ptr<ZKUMessage> const message(ZKUMessageFactory::getMessageFactory()->createMessage(id));
        if (message)
        {
            EXPECT_EQ(message->getTypeId(), id);
            ++made;
        }
    }
    // 57 of the 78 ids make a message and 21 make none, so adding or dropping a prototype means
    // changing this number.
    EXPECT_EQ(made, 57);
}

TEST_F(ZKUMessageTypeRegistryTest, PrototypesGiveTheirClassesPayloads)
{
    EXPECT_FALSE(make("ExitApp")->isPropertyMapMessage());
    EXPECT_TRUE(make("TriggerHit")->isPropertyMapMessage());
    EXPECT_TRUE(make("PlaySoundFromEntity")->isPropertyMapMessage());
    auto const focus = make("LostAppFocus");
    ASSERT_NE(dynamic_cast<ZKUBoolMessage*>(focus.get()), nullptr);
    EXPECT_FALSE(static_cast<ZKUBoolMessage&>(*focus).getValue());
    // The temporary message lives until the end of the whole statement, so the cast pointer is
    // still good when it is compared.
    EXPECT_NE(dynamic_cast<ZKUStringTokenMessage*>(make("StartMovie").get()), nullptr);
    EXPECT_NE(dynamic_cast<ZKUIntMessage*>(make("DumpLabeledMemory").get()), nullptr);
    auto const water = make("EntityCollidesWithWaterVolume");
    ASSERT_NE(dynamic_cast<ZKUGUIDMessage*>(water.get()), nullptr);
    EXPECT_EQ(static_cast<ZKUGUIDMessage&>(*water).getGUID(), 0u);
    auto const picked = make("ObjectPickedUp");
    ASSERT_NE(dynamic_cast<ZKUEntityHandleMessage*>(picked.get()), nullptr);
    EXPECT_EQ(static_cast<ZKUEntityHandleMessage&>(*picked).getEntity().getGUID(), 0u);
}

// Although a ZKUMsgCollision class exists, the factory's message for this type is not one, so a
// receiver must not cast a factory-made collision to it.
TEST_F(ZKUMessageTypeRegistryTest, CollisionIsMadeAsAPlainMessage)
{
    auto const collision = make("ObjectCollision");
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->getTypeId(), ZKUMsg::ObjectCollision);
    EXPECT_EQ(dynamic_cast<ZKUMsgCollision*>(collision.get()), nullptr);
}

// The answer is null, not a plain message with the type's id, so code that creates messages by
// name has to check the result.
TEST_F(ZKUMessageTypeRegistryTest, TypesWithoutPrototypeMakeNoMessage)
{
    for (char const* name :
         {"ParticleAttachEvent", "StartFall", "CollisionDetected", "ParticleStopEvent", "IncomingObject"})
    {
        EXPECT_EQ(make(name), nullptr) << name;
    }
}
} // namespace
