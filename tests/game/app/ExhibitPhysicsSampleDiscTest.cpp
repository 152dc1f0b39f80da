// The exhibit's physics and navigation in the running game loop, on the baked sample disc: the
// program's own services step the world each frame, the exhibit's setting owns its ray casts, its
// toy ball falls and rests on the ground, and the navigation graph is built once from the
// exhibit's entities. (The program's own run checks the bodies, triggers and graph by name.)
#include "console/OS.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKNavigationRep.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "property/keys/eZKCollisionLayer.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{
// Counts the messages of one type the game loop dispatches.
class ExhibitPhysicsCount final : public ZKUListener
{
public:
    ExhibitPhysicsCount(IZKUMessageHandler& bus, unsigned int type) : ZKUListener(bus), mType(type)
    {
        bus.subscribeToMessage(type, this);
    }
    ~ExhibitPhysicsCount() override { getMessageHandler().unsubscribeToMessage(mType, this); }
    void processMessage(ZKUMessage const&) override { ++count; }

    int count = 0;

private:
    unsigned int mType;
};

} // namespace

TEST(ExhibitPhysicsSampleDiscTest, TheToyBallFallsAndRestsOnTheExhibitsGround)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUMessageHandler& bus = services.getMessageHandler();
    ExhibitPhysicsCount const steps(bus, ZKUMsg::PrePhysicsSimStep);
    ExhibitPhysicsCount const navChanges(bus, ZKAMsg::NavRepChanged);
    EXPECT_EQ(ZKHavokPhysicsWorld::getSingleton(), &services.getPhysicsWorld());

    OSStandInSetFrameLimit(300);
    EXPECT_EQ(services.createAndRunGame(), 0);
    OSStandInSetFrameLimit(0);

    // The intro movie holds the simulation still; from the opening story on, one step a frame.
    EXPECT_GT(steps.count, 150);
    EXPECT_LT(steps.count, 300) << "no step while the simulation is paused";

    IZKSetting* const setting = services.getSettingManager().getSetting();
    ASSERT_NE(setting, nullptr);
    IZKEntity* const ball = sampleExhibitEntity(services, "ToyBall");
    IZKEntity* const ground = sampleExhibitEntity(services, "Ground");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ground, nullptr);
    ZKUVector3 const rest = ball->getWorldTransform().getTranslation();
    ASSERT_NE(setting->getRayCast(), nullptr);
    // Straight down from above the ball: through the ground's trigger onto the ground.
    IZKWorldRayCast::Hits hits;
    ASSERT_TRUE(setting->getRayCast()->castRay(kCollisionLayerRayCollidesWithOnlyWorld,
                                               ZKUVector3(rest.x, 10.0f, rest.z),
                                               ZKUVector3(rest.x, -10.0f, rest.z), &hits));
    ZKRayPickOutput const* groundHit = nullptr;
    for (ZKRayPickOutput const& hit : hits)
    {
        groundHit = hit.entity.getGUID() == ground->getId() ? &hit : groundHit;
    }
    ASSERT_NE(groundHit, nullptr);
    EXPECT_NEAR(rest.y, groundHit->position.y + 0.3f, 0.05f);

    // The graph was built once, when the exhibit's load completed, with the setting's ray casts:
    // the pond's near shore feels the water below it, and one water bridge leads from the shore's
    // ground into the pond.
    ZKNavigationManager& nav = services.getNavigation();
    EXPECT_EQ(nav.getRegenerationCount(), 1u);
    EXPECT_EQ(navChanges.count, 1);
    ASSERT_NE(nav.getNavRep(), nullptr);
    std::vector<ZKNavRepBridge const*> water;
    for (ZKNavRepBridge const* bridge : nav.getNavRep()->getBridgeSegments())
    {
        if (bridge->mType == kNavBridgeWater)
        {
            water.push_back(bridge);
        }
    }
    ASSERT_EQ(water.size(), 1u);
    EXPECT_EQ(water.front()->mFrom->mType, kNavShapeLand);
    EXPECT_EQ(water.front()->mTo->mType, kNavShapeWater);
    EXPECT_EQ(services.getReportCount(), 0u);
}
