// The sample disc's toy ball is a smart ball: in process on the program's services after the opening
// flight, with the tapir set down beside it, it hops away and says so at each check.
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "entity/IZKEntity.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/entity/IZKControllerManager.h"
#include "physics/IZKPhysicsComponent.h"

#include <gtest/gtest.h>

namespace
{
class ReactionCount : public ZKUListener
{
public:
    explicit ReactionCount(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(QXMessageTypes::SmartBallReactionOccurred, this);
    }
    ~ReactionCount() override
    {
        getMessageHandler().unsubscribeToMessage(QXMessageTypes::SmartBallReactionOccurred, this);
    }
    void processMessage(ZKUMessage const&) override { ++count; }
    int count = 0;
};
} // namespace

TEST_F(LandedExhibitTest, TheToyBallHopsAwayFromTheTapirBesideIt)
{
    IZKEntity* const ball = sampleExhibitEntity(services, "ToyBall");
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(animal, nullptr);
    IZKSetting* const setting = services.getSettingManager().getSetting();
    ASSERT_NE(setting, nullptr);
    IZKControllerManager* const controllers = setting->getControllerManager();
    ASSERT_NE(controllers, nullptr);
    ReactionCount reactions(services.getMessageHandler());
    // Far from the tapir the ball lies still for two seconds of frames.
    for (int frame = 0; frame < 60; ++frame)
    {
        OSStandInPump();
        services.getGameTime().update();
        controllers->update();
    }
    EXPECT_EQ(reactions.count, 0);

    // A unit from the tapir, resting on the ground it stands on.
    ZKUTransform beside = ball->getWorldTransform();
    beside.setTranslation(animal->getWorldTranslation() + ZKUVector3(1.0f, 0.3f, 0.0f));
    ball->setWorldTransform(beside, true);
    for (int frame = 0; frame < 30; ++frame)
    {
        OSStandInPump();
        services.getGameTime().update();
        controllers->update();
    }
    EXPECT_GE(reactions.count, 1);
}
