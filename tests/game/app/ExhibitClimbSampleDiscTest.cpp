// The exhibit's climbable tree, once the exhibit has loaded: the program's navigation joins the
// circle at its foot and the one up its trunk with a climbing bridge aimed at the trunk's face, and
// the animal's own behaviour component plans a climb over the tree's frames and arrives once.
#include "animation/behaviour/ZKHavokBehaviorComponent.h"
#include "console/OS.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavRoute.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
void expectNear(ZKUVector3 const& actual, ZKUVector3 const& expected, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}
} // namespace

TEST(ExhibitClimbSampleDiscTest, TheAnimalRoutesUpTheTreeAndClimbsItsFrames)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    SlotZeroChooser const chooser(services.getMessageHandler());
    OSStandInSetFrameLimit(200);
    ASSERT_EQ(services.createAndRunGame(), 0);
    OSStandInSetFrameLimit(0);
    IZKSetting* const setting = services.getSettingManager().getSetting();
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(setting->getEntityManager(), nullptr);
    IZKEntity const* const tree = setting->getEntityManager()->getEntity(ZKStringToken("Tree")).getConst();
    ASSERT_NE(tree, nullptr);
    ZKUVector3 const trunk = tree->getWorldTransform().getTranslation();
    expectNear(trunk, {-9.5f, 0.0f, -1.5f}, "where the setting plants the tree");

    // From where the animal stands to the circle up the trunk: one climbing bridge, from the
    // circle at the tree's foot, aimed at the trunk's face (its climbing radius 0.3) 0.2 above
    // each circle.
    ZKUVector3 const animalSpot(2.0f, 0.0f, 1.0f);
    ZKUVector3 const upTheTrunk = trunk + ZKUVector3(0.6f, 2.5f, 0.0f);
    ZKNavRoute route(nullptr, 1.0f, false, false);
    eNavSystemPathCodes code = kNavPathPartial;
    ASSERT_TRUE(services.getNavigation().generateRoute(animalSpot, upTheTrunk, route, code, kNavShapeLand,
                                                       kNavShapeLand, 0.5f, 1, ZKUVector3(0.0f, 0.0f, 1.0f), true));
    EXPECT_EQ(code, kNavPathFound);
    EXPECT_FALSE(route.isPartialRoute());
    ASSERT_EQ(route.getBridgeInfos().size(), 1u);
    ZKNavRoute::RouteBridgeInfo const& climb = route.getBridgeInfos().front();
    ASSERT_NE(climb.bridge, nullptr);
    EXPECT_EQ(climb.bridge->mType, kNavBridgeClimb);
    EXPECT_EQ(climb.relation, kNavRelationForward);
    expectNear(climb.start, trunk + ZKUVector3(1.2f, 0.0f, 0.0f), "the climb starts at the foot circle");
    expectNear(climb.end, trunk + ZKUVector3(0.3f, 0.2f, 0.0f), "on the trunk at the foot");
    expectNear(climb.auxiliary, trunk + ZKUVector3(0.3f, 2.7f, 0.0f), "on the trunk at the upper circle");
    route.setRouteState(kNavRouteFinished);

    // The animal at the tree's foot climbs: its component finds the tree's frames, plans from the
    // foot over the trunk's frames to the target and hands out the upper frame, then the target,
    // then arrives, once.
    IZKEntityMgr& entities = *setting->getEntityManager();
    IZKEntity* const animal = entities.getEntityByGUID(entities.getEntity(ZKStringToken("Animal")).getGUID());
    ASSERT_NE(animal, nullptr);
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*animal);
    ASSERT_NE(physics, nullptr);
    auto const* const held = animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    ASSERT_TRUE(held != nullptr && *held);
    auto* const component = dynamic_cast<ZKHavokBehaviorComponent*>(held->get());
    ASSERT_NE(component, nullptr) << "the animal has the full behaviour component";
    // Where it stands, far from the tree, no climbing frame is within reach, and nothing is planned.
    EXPECT_FALSE(component->resetPlannerForClimbing("TreeFoot", 1.5f));
    EXPECT_FALSE(component->generatePathForClimbing(animal->getWorldTransform().getTranslation(), trunk));
    ZKUVector3 const foot = trunk + ZKUVector3(1.2f, 0.0f, 0.0f);
    ZKUTransform atFoot = animal->getWorldTransform();
    atFoot.setTranslation(foot);
    animal->setWorldTransform(atFoot, true);
    physics->syncIntoPhysics();
    component->generate(1.0f / 30.0f, atFoot);
    EXPECT_NEAR(atFoot.getTranslation().x, foot.x, 0.1f) << "the animal stands at the tree's foot";
    ASSERT_TRUE(component->resetPlannerForClimbing("TreeFoot", 1.5f));
    ZKUVector3 const target = trunk + ZKUVector3(0.35f, 2.7f, 0.0f);
    ASSERT_TRUE(component->generatePathForClimbing(foot, target));
    std::vector<ZKUVector3> waypoints;
    int arrivals = 0;
    ZKUVector3 position = foot;
    for (int step = 0; step < 6 && arrivals == 0; ++step)
    {
        ZKUVector3 waypoint;
        arrivals += component->getNextWaypointForClimbing(position, waypoint) ? 1 : 0;
        waypoints.push_back(waypoint);
        position = waypoint;
    }
    EXPECT_EQ(arrivals, 1);
    ASSERT_EQ(waypoints.size(), 3u);
    expectNear(waypoints[0], trunk + ZKUVector3(0.35f, 2.5f, 0.0f), "the frame high on the trunk");
    expectNear(waypoints[1], target, "then the target");
    expectNear(waypoints[2], target, "arrived at the target");
    EXPECT_EQ(services.getReportCount(), 0u);
}
