/*
 * Registers the whole set of message types and checks the numeric ids that result, since code and
 * data refer to messages by id and by name. Each test fills the process-wide type manager and
 * factory through a registration manager of its own, then looks names up with typeId. The
 * fixture's destructor shuts both down again, so one test's registrations do not reach the next.
 */
#include "game/app/QXMessageRegistrationManager.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKStringToken.h"
#include "property/PropertyMapTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class QXMessageRegistrationManagerTest : public PropertyMapTest
{
protected:
    ~QXMessageRegistrationManagerTest() override
    {
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
    }
    static unsigned int typeId(char const* name)
    {
        return ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken(name));
    }
};

TEST_F(QXMessageRegistrationManagerTest, RegistersEveryLayerFromItsOwnBase)
{
    QXMessageRegistrationManager registries;
    registries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                       *ZKUMessageFactory::getMessageFactory());
    EXPECT_EQ(typeId("PostLoad"), 2u);
    EXPECT_EQ(typeId("ExitApp"), ZKUMsg::ExitApp);
    EXPECT_EQ(typeId("EndFall"), 78u);
    EXPECT_EQ(typeId("EntityDirtAmountUpdate"), 4000u);
    // Reads the id from ZKAMsg itself, not through a lookup by name.
    EXPECT_EQ(ZKAMsg::SetupAnimalsForChallenge, 4277u);

    std::unique_ptr<ZKUMessage> const exitApp(
        ZKUMessageFactory::getMessageFactory()->createMessage(ZKStringToken("ExitApp")));
    ASSERT_NE(exitApp, nullptr);
    EXPECT_EQ(exitApp->getTypeId(), 7u);
    // The factory has no message to make for this name, so null is the expected answer.
    EXPECT_EQ(ZKUMessageFactory::getMessageFactory()->createMessage(ZKStringToken("StartFall")), nullptr);
}

TEST_F(QXMessageRegistrationManagerTest, RunningAgainReassignsTheSameIds)
{
    QXMessageRegistrationManager registries;
    ZKUMessageTypeManager& types = *ZKUMessageTypeManager::getMessageTypeManager();
    registries.registerAllMessageTypes(types, *ZKUMessageFactory::getMessageFactory());
    // Numbering that carried on from the first run would move TeleportAgent away from 1.
    registries.registerAllMessageTypes(types, *ZKUMessageFactory::getMessageFactory());
    EXPECT_EQ(typeId("TeleportAgent"), 1u);
    EXPECT_EQ(typeId("SendDirectedMessageByEntityName"), 4018u);
}
} // namespace
