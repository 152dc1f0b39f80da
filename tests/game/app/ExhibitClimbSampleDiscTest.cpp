// The exhibit's climbable tree, once the exhibit has loaded with its strong-hoofed animal alone: the
// program's navigation joins the circle at its foot and the one up its trunk with a climbing bridge
// aimed at the trunk's face, the animal's own behaviour component plans a climb over the tree's
// frames and arrives once, and the animal's movement, sent up the tree, has its graph dock on the
// trunk, climb it and dock on top.
#include "animation/behaviour/ZKHavokBehaviorComponent.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbUtils.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/IZKMovementInfo.h"
#include "entity/ZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavRoute.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The animal alone in the exhibit: the monkey would hold the tree's one climbing bridge.
constexpr char16_t kAlone[] = u"Config/Game/LoneAnimalStartingInstances.xml";

// Relative to the tree: where the climbing bridge leaves the ground, where it meets the trunk and
// where it ends up the trunk.
ZKUVector3 const kBridgeStart(1.2f, 0.0f, 0.0f);
ZKUVector3 const kOnTheTrunk(0.3f, 0.2f, 0.0f);
ZKUVector3 const kClimbTarget(0.3f, 2.7f, 0.0f);

void expectNear(ZKUVector3 const& actual, ZKUVector3 const& expected, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Calls back at every physics step with its number; counts "TransitionStand" at the animal once it
// is told whom to watch.
class ClimbScript : public ZKUListener
{
public:
    ClimbScript(IZKUMessageHandler& bus, std::function<void(int)> step) : ZKUListener(bus), mStep(std::move(step))
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~ClimbScript() override
    {
        if (mWatched != 0)
        {
            getMessageHandler().unsubscribeToTargetedMessage(mWatched, ZKAMsg::TransitionStand, this);
        }
        getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    void watch(unsigned int guid)
    {
        mWatched = guid;
        getMessageHandler().subscribeToTargetedMessage(guid, ZKAMsg::TransitionStand, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKUMsg::PrePhysicsSimStep)
        {
            mStep(mFrame++);
            return;
        }
        ++stands;
    }
    int stands = 0;

private:
    std::function<void(int)> mStep;
    unsigned int mWatched = 0;
    int mFrame = 0;
};

hkbStateMachine const* findMachine(hkbBehaviorGraph const& graph, char const* name)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator const* node : nodes)
    {
        auto const* const machine = dynamic_cast<hkbStateMachine const*>(node);
        if (machine != nullptr && machine->getName() == name)
        {
            return machine;
        }
    }
    return nullptr;
}

std::string currentStateName(hkbStateMachine const& machine)
{
    hkbStateMachine::StateInfo const* const state = machine.findState(machine.getCurrentStateId());
    return state != nullptr ? state->m_name : std::string();
}
} // namespace

TEST(ExhibitClimbSampleDiscTest, TheAnimalRoutesUpTheTreeAndClimbsItsFrames)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    services.getSettingManager().getInstanceDataManager().setStartingInstancesFile(kAlone);
    ASSERT_EQ(runGameChoosingSlotZero(services, 200), 0);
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
    expectNear(climb.start, trunk + kBridgeStart, "the climb starts at the foot circle");
    expectNear(climb.end, trunk + kOnTheTrunk, "on the trunk at the foot");
    expectNear(climb.auxiliary, trunk + kClimbTarget, "on the trunk at the upper circle");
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
    EXPECT_FALSE(component->resetPlannerForClimbing("BaseFrame", 1.5f));
    EXPECT_FALSE(component->generatePathForClimbing(animal->getWorldTransform().getTranslation(), trunk));
    ZKUVector3 const foot = trunk + ZKUVector3(1.2f, 0.0f, 0.0f);
    ZKUTransform atFoot = animal->getWorldTransform();
    atFoot.setTranslation(foot);
    animal->setWorldTransform(atFoot, true);
    physics->syncIntoPhysics();
    component->generate(1.0f / 30.0f, atFoot);
    EXPECT_NEAR(atFoot.getTranslation().x, foot.x, 0.1f) << "the animal stands at the tree's foot";
    ASSERT_TRUE(component->resetPlannerForClimbing("BaseFrame", 1.5f));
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

// Sent by its movement to a point up the tree, from the lawn by the tree's foot, the animal takes
// the climbing bridge: its graph walks it onto the trunk (docking), climbs the trunk over the
// tree's frames, docks on the climb's target and tells the movement the climb is done, once; the
// animal rises up the trunk to the target.
TEST(ExhibitClimbSampleDiscTest, SentUpTheTreeTheAnimalDocksOnTheTrunkClimbsItAndDocksOnTop)
{
    constexpr int kLanded = 100;
    constexpr int kClimbSteps = 200;
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    services.getSettingManager().getInstanceDataManager().setStartingInstancesFile(kAlone);
    ZKURefCountedPtr<IZKPropertyMap> const perchMap = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    perchMap->setProperty(kGUIDToken, 990001u, kAllocBucketGeneral);
    perchMap->setProperty(kNameToken, ZKStringToken("TreePerch"), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const perch(new ZKEntity(perchMap));
    std::unique_ptr<ZKPerceptionInfo> perched;

    IZKEntity* animal = nullptr;
    ZKHavokBehaviorComponent* component = nullptr;
    hkbStateMachine const* root = nullptr;
    hkbStateMachine const* climbing = nullptr;
    ZKUVector3 trunk;
    std::vector<std::string> entered;
    float footHeight = -1.0f;
    float highest = -1.0f;
    float lowestWhileClimbing = 100.0f;
    float steepestNoseDown = 0.0f;
    int climbSteps = 0;
    ZKUVector3 transitionTarget;
    ZKUVector3 climbTarget;
    std::vector<ZKUVector3> dockingPoints;
    ZKUVector3 dockingFrom;
    ZKUVector3 docked;
    ClimbScript script(services.getMessageHandler(), [&](int step) {
        if (step == kLanded)
        {
            IZKEntityMgr* const entities = services.getSettingManager().getSetting()->getEntityManager();
            trunk = entities->getEntity(ZKStringToken("Tree")).getConst()->getWorldTransform().getTranslation();
            animal = entities->getEntityByGUID(entities->getEntity(ZKStringToken("Animal")).getGUID());
            auto const* const held =
                animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
            component = dynamic_cast<ZKHavokBehaviorComponent*>(held->get());
            root = findMachine(*component->getPrimaryGraph(), "Root");
            climbing = findMachine(*component->getPrimaryGraph(), "Climb");
            script.watch(animal->getUnsignedInt(kGUIDToken, 0u));
            // On the lawn a little beyond the foot circle, facing the tree.
            ZKUTransform onTheLawn;
            onTheLawn.setOrientation(ZKUVector3(1.0f, 0.0f, 0.0f));
            onTheLawn.setTranslation(trunk + ZKUVector3(2.5f, 0.0f, 0.0f));
            animal->setProperty(kJustTeleportedToken, true, kAllocBucketGeneral);
            animal->setWorldTransform(onTheLawn, true);
            // The point of interest it is sent to: on the circle up the trunk.
            ZKUTransform up;
            up.setTranslation(trunk + ZKUVector3(0.6f, 2.5f, 0.0f));
            perch->setWorldTransform(up, false);
            perched = std::make_unique<ZKPerceptionInfo>(ZKEntityHandle(perch.get(), nullptr), nullptr,
                                                         services.getRealTime());
            animal->getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken)
                ->setPerceptionInfo(ePerceptionInfo_PointOfInterest, perched.get());
            services.getMessageHandler().dispatchTargetedMessage(
                animal->getUnsignedInt(kGUIDToken, 0u),
                ZKUStringTokenMessage(ZKAMsg::SendBehaviorEvent, ZKStringToken("ToMove")));
        }
        if (step < kLanded || animal == nullptr || root == nullptr || climbing == nullptr)
        {
            return;
        }
        // Its movement keeps to the point, as a state of its AI that sends it there would hold it.
        IZKMovementInfo& movement = **animal->getCheckedPointer<ZKURefCountedPtr<IZKMovementInfo>>(kMovementInfoToken);
        if (movement.getMoveTargetAsEntity() != perch.get())
        {
            movement.setMoveTargetType(ePerceptionInfo_PointOfInterest);
            movement.setMoveMode(ZKMovementModeTypes::kMoveToTarget);
        }
        float const height = animal->getWorldTransform().getTranslation().y;
        if (currentStateName(*root) != "Climb")
        {
            return;
        }
        // Facing the trunk, level: its forward axis dips below the horizontal only while its foot
        // rays miss the trunk's face and the climbing node turns its back toward the floor's normal.
        ZKUVector3 forward;
        animal->getWorldTransform().getAxisForward(forward);
        if (forward.length() > 0.0f)
        {
            steepestNoseDown = std::min(steepestNoseDown, forward.y / forward.length());
        }
        std::string const state = currentStateName(*climbing);
        if (entered.empty() || entered.back() != state)
        {
            entered.push_back(state);
            if (state == "ClimbTrunk")
            {
                footHeight = height;
                component->getVariableValue(ZKStringToken("TransitionTargetX"), transitionTarget.x);
                component->getVariableValue(ZKStringToken("TransitionTargetY"), transitionTarget.y);
                component->getVariableValue(ZKStringToken("TransitionTargetZ"), transitionTarget.z);
                component->getVariableValue(ZKStringToken("ClimbTargetX"), climbTarget.x);
                component->getVariableValue(ZKStringToken("ClimbTargetY"), climbTarget.y);
                component->getVariableValue(ZKStringToken("ClimbTargetZ"), climbTarget.z);
            }
        }
        if (state == "DockOnTrunk")
        {
            // The docking spline the behaviour component hands out while its docking node works.
            docked = animal->getWorldTransform().getTranslation();
            if (dockingPoints.empty())
            {
                ZKUVector3 point;
                for (int i = 0; component->getControlPoint(i, point); ++i)
                {
                    dockingPoints.push_back(point);
                }
                dockingFrom = docked;
            }
        }
        if (state == "ClimbTrunk")
        {
            ++climbSteps;
            lowestWhileClimbing = std::min(lowestWhileClimbing, height);
        }
        highest = std::max(highest, height);
    });
    EXPECT_EQ(runGameChoosingSlotZero(services, 300 + kLanded + kClimbSteps), 0);

    ASSERT_NE(component, nullptr) << "the animal has the full behaviour component";
    ASSERT_NE(climbing, nullptr) << "the animal's graph climbs";
    EXPECT_EQ(entered, (std::vector<std::string>{"DockOnTrunk", "ClimbTrunk", "DockAtTarget", "Perch"}));
    // The graph climbed from the bridge's end on the trunk to its end up the trunk.
    expectNear(transitionTarget, trunk + kOnTheTrunk, "docked on the trunk where the bridge meets it");
    expectNear(climbTarget, trunk + kClimbTarget, "climbed to the bridge's end up the trunk");
    // The docking spline runs from where the animal stood to the trunk's face, and the animal
    // followed it to its end (its ribcage, ahead of its root, on the face).
    ASSERT_GE(dockingPoints.size(), 4u) << "a B-spline's control points";
    EXPECT_EQ(component->getNumControlPoints(), 0) << "no docking node works on the perch";
    auto const flat = [](ZKUVector3 const& v) { return ZKUVector3(v.x, 0.0f, v.z); };
    EXPECT_LT((flat(dockingPoints.front()) - flat(dockingFrom)).length(), 0.5f) << "from the animal";
    EXPECT_LT((flat(dockingPoints.back()) - flat(trunk + kOnTheTrunk)).length(), 0.01f) << "to the trunk";
    EXPECT_LT((flat(docked) - flat(trunk + kOnTheTrunk)).length(), 0.35f) << "followed to its end";
    EXPECT_LT(footHeight, 0.5f) << "the climb starts at the trunk's foot";
    EXPECT_GT(climbSteps, 60) << "climbing takes a while";
    EXPECT_GE(lowestWhileClimbing, footHeight - 0.05f) << "it never slides down";
    EXPECT_GT(steepestNoseDown, -0.1f) << "it faces the trunk, never tipping nose-down";
    ZKUVector3 const reached = animal->getWorldTransform().getTranslation();
    EXPECT_NEAR(reached.y, trunk.y + kClimbTarget.y, 0.1f) << "it stays up the trunk";
    EXPECT_NEAR(highest, trunk.y + kClimbTarget.y, 0.1f);
    EXPECT_LT((ZKUVector3(reached.x, 0.0f, reached.z) - ZKUVector3(trunk.x + kClimbTarget.x, 0.0f, trunk.z)).length(),
              0.2f) << "on the trunk's face";
    EXPECT_EQ(script.stands, 1) << "one arrival told to its movement";
    EXPECT_EQ(services.getReportCount(), 0u);
}
