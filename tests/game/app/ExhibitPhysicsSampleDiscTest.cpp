// The exhibit's physics and navigation in the running game loop, on the baked sample disc: the
// program's own services step the world each frame, the exhibit's setting owns its ray casts, its
// toy ball falls and rests on the ground, the scene's second ball falls into the pond and floats,
// and the navigation graph is built once from the exhibit's entities. (The program's own run
// checks the bodies, triggers and graph by name.)
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKNavigationRep.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/havok/WaterPhantom.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKWater.h"
#include "physics/havok/ZKWaterBody.h"
#include "physkit/hkpPhantom.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"
#include "property/keys/eZKCollisionLayer.h"
#include "support/SteppedClock.h"
#include "core/math/ZKUTransform.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/havok/ZKHavokConstraintFactory.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "core/string/ZKIdentifier.h"
#include "resource/eControllerType.h"
#include "physics/havok/ZKHavokUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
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
    void processMessage(ZKUMessage const& message) override
    {
        ++count;
        if (auto const* const named = dynamic_cast<ZKUGUIDMessage const*>(&message))
        {
            guids.insert(named->getGUID());
        }
    }

    int count = 0;
    std::set<unsigned int> guids;

private:
    unsigned int mType;
};

hkpRigidBody const* exhibitPhysicsBody(hkpWorld const& world, std::string const& name)
{
    for (hkpRigidBody const* const body : world.getRigidBodies())
    {
        if (name == body->getName())
        {
            return body;
        }
    }
    return nullptr;
}

} // namespace

TEST(ExhibitPhysicsSampleDiscTest, TheToyBallFallsAndRestsOnTheExhibitsGround)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUMessageHandler& bus = services.getMessageHandler();
    ExhibitPhysicsCount const steps(bus, ZKUMsg::PrePhysicsSimStep);
    ExhibitPhysicsCount const navChanges(bus, ZKAMsg::NavRepChanged);
    ExhibitPhysicsCount const inWater(bus, ZKUMsg::EntityCollidesWithWaterVolume);
    EXPECT_EQ(ZKHavokPhysicsWorld::getSingleton(), &services.getPhysicsWorld());

    EXPECT_EQ(runGameChoosingSlotZero(services, 300), 0);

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

    // The pond's volume is the setting's water, not a body of the world; its surface body stays, and
    // its mesh is drawn by the water.
    auto* const water = dynamic_cast<ZKWater*>(setting->getWater());
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->getBodyCount(), 1u);
    WaterPhantom const& pond = *water->getBody(0).getPhantom();
    EXPECT_STREQ(pond.getName(), "Water");
    hkpWorld const& world = *services.getPhysicsWorld().getWorld();
    EXPECT_EQ(exhibitPhysicsBody(world, "Water"), nullptr);
    EXPECT_NE(exhibitPhysicsBody(world, "WaterSurface"), nullptr);
    ASSERT_EQ(water->getMeshCount(), 1u);
    EXPECT_EQ(water->getMesh(0).mesh->getName(), ZKStringToken("Water"));
    IZKEntity* const pondEntity = sampleExhibitEntity(services, "Water");
    ASSERT_NE(pondEntity, nullptr);
    EXPECT_EQ(water->getMesh(0).owner.get(), pondEntity);
    // The scene's second ball fell in and floats where its buoyancy balances its weight: a ball far
    // lighter than the density floor is submerged by floor / water density of its height.
    hkpRigidBody const* const ball2 = exhibitPhysicsBody(world, "ToyBall02");
    ASSERT_NE(ball2, nullptr);
    float const radius = 0.3f;
    float const floating =
        pond.getWaterLevel() - WaterPhantom::kDensityFloor / ZKWater::kWaterDensity * 2.0f * radius + radius;
    EXPECT_NEAR(ball2->getPosition().y, floating, 0.1f);
    EXPECT_GT(inWater.count, 0);
    IZKEntity* const exhibit = sampleExhibitEntity(services, "backdrop");
    ASSERT_NE(exhibit, nullptr);
    EXPECT_EQ(inWater.guids, std::set<unsigned int>{exhibit->getId()}) << "only the ball's entity is in water";


    // The graph was built once, when the exhibit's load completed, with the setting's ray casts:
    // the pond's near shore feels the water below it, and one water bridge leads from the shore's
    // ground into the pond.
    ZKNavigationManager& nav = services.getNavigation();
    EXPECT_EQ(nav.getRegenerationCount(), 1u);
    EXPECT_EQ(navChanges.count, 1);
    ASSERT_NE(nav.getNavRep(), nullptr);
    std::vector<ZKNavRepBridge const*> waterBridges;
    for (ZKNavRepBridge const* bridge : nav.getNavRep()->getBridgeSegments())
    {
        if (bridge->mType == kNavBridgeWater)
        {
            waterBridges.push_back(bridge);
        }
    }
    ASSERT_EQ(waterBridges.size(), 1u);
    EXPECT_EQ(waterBridges.front()->mFrom->mType, kNavShapeLand);
    EXPECT_EQ(waterBridges.front()->mTo->mType, kNavShapeWater);
    EXPECT_EQ(services.getReportCount(), 0u);

    // A toy made through the setting's entity manager with controller type Physics is a physics
    // system: one body of its own in the world beside the disc's ball of the same scene, marked
    // movable and owned by the toy, which falls to the ground and which the toy follows.
    ZKURefCountedPtr<IZKPropertyMap> const creation(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    creation->setProperty(kDescriptionToken, ZKStringToken("Objects/Exhibit/ToyBall.dsc"),
                          kAllocBucketGeneral);
    creation->setProperty(kNameToken, ZKStringToken("ToySystem"), kAllocBucketGeneral);
    creation->setProperty(kPositionToken, ZKUVector3(rest.x + 1.5f, 2.0f, rest.z), kAllocBucketGeneral);
    creation->setProperty(kControllerTypeToken, kControllerPhysics, kAllocBucketGeneral);
    ZKEntityHandle made =
        setting->getEntityManager()->createEntity(creation, ZKIdentifier(ZKStringToken("Toys")), 0);
    IZKEntity* const toyEntity = made.operator->();
    ASSERT_NE(toyEntity, nullptr);
    IZKPhysicsComponent* const toy = IZKPhysicsComponent::of(*toyEntity);
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->getControllerType(), kControllerPhysics);
    int toyBalls = 0;
    std::vector<hkpRigidBody*> toyBodies;
    for (hkpRigidBody* const body : world.getRigidBodies())
    {
        toyBalls += std::string(body->getName()) == "ToyBall" ? 1 : 0;
        if (ZKHavokUtil::ownerGUID(*body) == toyEntity->getId())
        {
            toyBodies.push_back(body);
        }
    }
    EXPECT_EQ(toyBalls, 2);
    ASSERT_EQ(toyBodies.size(), 1u);
    hkpRigidBody* const toyBody = toyBodies.front();
    EXPECT_TRUE(toyBody->hasProperty(kMovableBodyProperty));
    EXPECT_GT(toyBody->getProperty(kVolumeProperty).getReal(), 0.0f);
    for (int step = 0; step < 60; ++step)
    {
        services.getPhysicsWorld().processPhysics();
        toy->syncFromPhysics();
    }
    ZKUVector3 const toyRest = toyEntity->getWorldTransform().getTranslation();
    EXPECT_NEAR(toyRest.y, toyBody->getPosition().y, 1e-4f);
    hits.clear();
    ASSERT_TRUE(setting->getRayCast()->castRay(kCollisionLayerRayCollidesWithOnlyWorld,
                                               ZKUVector3(toyRest.x, 10.0f, toyRest.z),
                                               ZKUVector3(toyRest.x, -10.0f, toyRest.z), &hits));
    ZKRayPickOutput const* toyGround = nullptr;
    for (ZKRayPickOutput const& hit : hits)
    {
        toyGround = hit.entity.getGUID() == ground->getId() ? &hit : toyGround;
    }
    ASSERT_NE(toyGround, nullptr);
    EXPECT_NEAR(toyRest.y, toyGround->position.y + 0.3f, 0.05f);

    // The program's constraint factory drags it: weightless on the cursor, it follows the target,
    // and let go it keeps no velocity.
    ZKUTransform target;
    target.setTranslation(toyRest + ZKUVector3(0.0f, 1.0f, 0.0f));
    std::unique_ptr<IZKPhysicsConstraint> const drag(
        services.getConstraintFactory().createOnCursorConstraint(target));
    toy->applyConstraint(*drag);
    target.setTranslation(toyRest + ZKUVector3(1.0f, 1.0f, 0.0f));
    for (int step = 0; step < 30; ++step)
    {
        drag->update();
        services.getPhysicsWorld().processPhysics();
    }
    EXPECT_NEAR(toyBody->getPosition().x, toyRest.x + 1.0f, 0.1f);
    EXPECT_NEAR(toyBody->getPosition().y, toyRest.y + 1.0f, 0.1f);
    toy->removeConstraint(*drag);
    EXPECT_FLOAT_EQ(toyBody->getLinearVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(toyBody->getLinearVelocity().y, 0.0f);
    EXPECT_EQ(services.getReportCount(), 0u);
}

namespace
{
// Counts the fall messages aimed at the animal, from the frame it enters the world.
class ExhibitAnimalFalls final : public ZKUListener
{
public:
    explicit ExhibitAnimalFalls(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
    }
    ~ExhibitAnimalFalls() override
    {
        getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
        for (unsigned int const* const type : kTypes)
        {
            if (mGuid != 0)
            {
                getMessageHandler().unsubscribeToTargetedMessage(mGuid, *type, this);
            }
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const* const added = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
        IZKEntity const* const entity = added != nullptr ? added->getEntity().getConst() : nullptr;
        if (message.getTypeId() == ZKAMsg::EntityAddedToWorld)
        {
            if (entity != nullptr && mGuid == 0 && entity->getName() == ZKStringToken("Animal"))
            {
                mGuid = entity->getId();
                for (unsigned int const* const type : kTypes)
                {
                    getMessageHandler().subscribeToTargetedMessage(mGuid, *type, this);
                }
            }
            return;
        }
        ++counts[message.getTypeId()];
    }

    std::map<unsigned int, int> counts;

private:
    static inline unsigned int const* const kTypes[] = {&ZKUMsg::StartFall, &ZKUMsg::EndFall,
                                                        &ZKUMsg::PathNeedsReevaulation};
    unsigned int mGuid = 0;
};
} // namespace

// The animal stands on its character proxy: the proxy's phantom and its bump phantom are in the
// world with the animal's GUID, the animal stands on the ground, and its ragdoll's ten bodies are
// in the world by their bones' names, meeting only the terrain. Driven as the full behaviour
// component will drive it (one proxy step a frame with the velocity asked for), the animal lifted
// into the air falls once and lands on the ground.
TEST(ExhibitPhysicsSampleDiscTest, TheAnimalStandsOnItsProxyAndFallsOntoTheGround)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUMessageHandler& bus = services.getMessageHandler();
    ExhibitAnimalFalls falls(bus);
    // Long enough after the load for the grace that follows the animal's placement at its spawn
    // point (a teleport) to have ended, so that a fall is announced again.
    EXPECT_EQ(runGameChoosingSlotZero(services, 340), 0);

    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*animal);
    ASSERT_NE(physics, nullptr);
    EXPECT_TRUE(physics->hasCharacterProxy());
    hkpWorld const& world = *services.getPhysicsWorld().getWorld();
    std::map<unsigned int, int> phantoms;
    for (hkpPhantom const* const phantom : world.getPhantoms())
    {
        if (ZKHavokUtil::ownerGUID(*phantom) == animal->getId())
        {
            ++phantoms[phantom->getCollidable()->getCollisionFilterInfo()];
        }
    }
    EXPECT_EQ(phantoms, (std::map<unsigned int, int>{{kCollisionLayerGuidance, 1}, {kCollisionLayerBumpShape, 1}}));
    std::map<std::string, int> ragdoll;
    for (hkpRigidBody const* const body : world.getRigidBodies())
    {
        if (ZKHavokUtil::ownerGUID(*body) == animal->getId())
        {
            ++ragdoll[body->getName()];
            EXPECT_EQ(body->getCollisionFilterInfo(), static_cast<hkUint32>(kCollisionLayerNoCollisionsExceptTerrain));
        }
    }
    EXPECT_EQ(ragdoll, (std::map<std::string, int>{{"BackLeftLeg", 1}, {"BackRightLeg", 1}, {"Chest", 1},
                                                   {"FrontLeftLeg", 1}, {"FrontRightLeg", 1}, {"Head", 1},
                                                   {"Neck", 1}, {"Pelvis", 1}, {"Spine", 1}, {"Tail", 1}}));
    EXPECT_EQ(world.getRigidBodies().size(), 49u) << "the load's nineteen bodies and the three animals' ragdolls of ten";

    IZKSetting* const setting = services.getSettingManager().getSetting();
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(setting->getRayCast(), nullptr);
    ZKUVector3 const spot = animal->getWorldTransform().getTranslation();
    IZKWorldRayCast::Hits hits;
    ASSERT_TRUE(setting->getRayCast()->castRay(kCollisionLayerRayCollidesWithOnlyWorld,
                                               ZKUVector3(spot.x, 10.0f, spot.z),
                                               ZKUVector3(spot.x, -10.0f, spot.z), &hits));
    IZKEntity* const groundEntity = sampleExhibitEntity(services, "Ground");
    ASSERT_NE(groundEntity, nullptr);
    ZKRayPickOutput const* groundHit = nullptr;
    for (ZKRayPickOutput const& hit : hits)
    {
        groundHit = hit.entity.getGUID() == groundEntity->getId() ? &hit : groundHit;
    }
    ASSERT_NE(groundHit, nullptr);
    float const ground = groundHit->position.y;
    // On the ground, within the kit's contact tolerance.
    float const tolerance = 0.15f;
    EXPECT_NEAR(spot.y, ground, tolerance);
    EXPECT_EQ(falls.counts[ZKUMsg::StartFall], 0) << "standing since the load";

    ZKUTransform lifted = animal->getWorldTransform();
    lifted.setTranslation(spot + ZKUVector3(0.0f, 3.0f, 0.0f));
    animal->setWorldTransform(lifted, false);
    float const dt = 1.0f / 30.0f;
    for (int frame = 0; frame < 90; ++frame)
    {
        physics->syncIntoPhysics();
        physics->integrateCharacterProxy(animal->getWorldTransform().getTranslation(), ZKUVector3(), dt);
        physics->syncFromPhysics();
    }
    EXPECT_EQ(falls.counts[ZKUMsg::StartFall], 1);
    EXPECT_EQ(falls.counts[ZKUMsg::EndFall], 1);
    EXPECT_EQ(falls.counts[ZKUMsg::PathNeedsReevaulation], 1);
    EXPECT_NEAR(animal->getWorldTransform().getTranslation().y, ground, tolerance);
    EXPECT_EQ(services.getReportCount(), 0u);
}

namespace
{
// The animal's water messages as runs: one entry each time the answer changes.
class ExhibitAnimalWater final : public ZKUListener
{
public:
    ExhibitAnimalWater(IZKUMessageHandler& bus, unsigned int guid) : ZKUListener(bus), mGuid(guid)
    {
        bus.subscribeToTargetedMessage(mGuid, ZKAMsg::EntityInWater, this);
        bus.subscribeToTargetedMessage(mGuid, ZKAMsg::EntityOutOfWater, this);
    }
    ~ExhibitAnimalWater() override
    {
        getMessageHandler().unsubscribeToTargetedMessage(mGuid, ZKAMsg::EntityInWater, this);
        getMessageHandler().unsubscribeToTargetedMessage(mGuid, ZKAMsg::EntityOutOfWater, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        char const* const answer = message.getTypeId() == ZKAMsg::EntityInWater ? "in" : "out";
        if (runs.empty() || runs.back() != answer)
        {
            runs.emplace_back(answer);
        }
        ++steps;
    }

    std::vector<std::string> runs;
    int steps = 0;

private:
    unsigned int mGuid;
};
} // namespace

// Walked from the lawn into the pond and out again, one proxy step and one world step a frame, the
// animal is told every step whether it is in the water: out, then in once it wades in, then out
// once it has left.
TEST(ExhibitPhysicsSampleDiscTest, TheAnimalWadesIntoThePondAndOutAgain)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    EXPECT_EQ(runGameChoosingSlotZero(services, 200), 0);

    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*animal);
    ASSERT_NE(physics, nullptr);
    IZKSetting* const setting = services.getSettingManager().getSetting();
    ASSERT_NE(setting, nullptr);
    hkpWorld& world = *services.getPhysicsWorld().getWorld();
    ExhibitAnimalWater water(services.getMessageHandler(), animal->getId());

    // From the lawn east of the pond to its middle (-8, 8) and back.
    ZKUTransform placed = animal->getWorldTransform();
    placed.setTranslation(ZKUVector3(-1.0f, placed.getTranslation().y, 8.0f));
    animal->setWorldTransform(placed, false);
    float const dt = 1.0f / 30.0f;
    auto walk = [&](float speed, int frames) {
        for (int frame = 0; frame < frames; ++frame)
        {
            ZKUVector3 const velocity(speed, 0.0f, 0.0f);
            physics->syncIntoPhysics();
            physics->integrateCharacterProxy(animal->getWorldTransform().getTranslation() + velocity * dt, velocity,
                                             dt);
            physics->syncFromPhysics();
            world.stepDeltaTime(dt);
        }
    };
    walk(0.0f, 10);
    walk(-1.5f, 140);
    float const deepest = animal->getWorldTransform().getTranslation().x;
    EXPECT_TRUE(setting->getWater()->isPointInWater(animal->getWorldTransform().getTranslation()));
    walk(1.5f, 140);
    EXPECT_LT(deepest, -6.0f) << "waded well into the pond";
    EXPECT_GT(animal->getWorldTransform().getTranslation().x, -3.0f) << "back on the lawn";
    EXPECT_EQ(water.runs, (std::vector<std::string>{"out", "in", "out"}));
    EXPECT_EQ(water.steps, 290) << "one answer every step";
    EXPECT_EQ(services.getReportCount(), 0u);
}
