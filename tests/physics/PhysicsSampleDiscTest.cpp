// The exhibit's physics on the baked sample disc, through the program's own services: entities
// made by the game's entity factory from their descriptions get bodies of their scenes, the
// setting's collision layers filter them, a toy ball falls through the ground trigger and comes
// to rest on the ground, and a ray straight down finds the ground.
#include "console/OS.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/entity/QXControllerManager.h"
#include "game/entity/QXEntityFactory.h"
#include "game/entity/QXEntityMgr.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokCollisionManager.h"
#include "physics/havok/ZKHavokErrorHandler.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokWorldRayCast.h"
#include "physics/havok/ZKPhysicsComponentFactory.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "resource/eMotionType.h"
#include "support/RecordingErrorHandler.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Counts the messages of one type and keeps the name of each trigger's entering entity.
class PhysicsDiscMessages final : public ZKUListener
{
public:
    PhysicsDiscMessages(IZKUMessageHandler& bus, unsigned int type, unsigned int target = 0)
        : ZKUListener(bus), mType(type), mTarget(target)
    {
        target != 0 ? bus.subscribeToTargetedMessage(target, type, this) : bus.subscribeToMessage(type, this);
    }
    ~PhysicsDiscMessages() override
    {
        mTarget != 0 ? getMessageHandler().unsubscribeToTargetedMessage(mTarget, mType, this)
                     : getMessageHandler().unsubscribeToMessage(mType, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        ++count;
        if (auto const* trigger = dynamic_cast<ZKPropertyMapMessage const*>(&message))
        {
            IZKPropertyMap const& map = *trigger->getVal();
            IZKEntity const* const entering = map.getPropertyConst<IZKEntity*>(kEntityToken, nullptr);
            entering_.push_back(
                std::string(entering != nullptr ? entering->getName().getStr().c_str() : "none") + " in " +
                map.getStringToken(kRigidBodyNameToken, ZKStringToken::sEmptyString).getStr().c_str());
        }
    }

    int count = 0;
    std::vector<std::string> entering_;

private:
    unsigned int mType;
    unsigned int mTarget;
};

// The exhibit as its setting would hold it: the entity services with physics, the world, the
// setting's collision manager and ray cast.
class PhysicsExhibit
{
public:
    explicit PhysicsExhibit(QXServiceLayer& services)
        : mResources(services.getResourceSystem().getResourceManager()),
          mPhysics(services.getMessageHandler()),
          mWorld(services.getGameTime(), services.getMessageHandler()),
          mControllers(services.getMessageHandler(), services.getControllerFactories(), mClock),
          mFactory(services.getMessageHandler(), mControllers, mGUIDs, mResources, mMaps,
                   services.getPropertyKeyToTypeMap(), mScenes, errors, factoryServices()),
          mEntities(services.getMessageHandler(), mFactory, QXEntityMgr::Services{},
                    ZKStringToken("PhysicsExhibit"), mClock),
          layers(mResources.loadTypedConst<IZKPropertyMap>(
              ZKUResourceName(u"config/physics/collisionlayers.xml"), true,
              IZKPropertyMap::getStaticResourceType())),
          collisions(services.getMessageHandler(), mEntities, mWorld, layers, errors),
          rays(*mWorld.getWorld(), mEntities)
    {
    }

    IZKEntity* create(char const* description, char const* name = nullptr,
                      ZKUVector3 const* position = nullptr, char16_t const* model = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const creation(mMaps.createPropertyMap(kAllocBucketGeneral));
        creation->setProperty(kDescriptionToken, ZKStringToken(description), kAllocBucketGeneral);
        if (name != nullptr)
        {
            creation->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        }
        if (position != nullptr)
        {
            creation->setProperty(kPositionToken, *position, kAllocBucketGeneral);
        }
        if (model != nullptr)
        {
            creation->setProperty(kModelNameToken, ZKUResourceName(model), kAllocBucketGeneral);
            creation->setProperty(kMotionTypeToken, kMotionFixed, kAllocBucketGeneral);
        }
        ZKEntityHandle handle =
            mEntities.createEntity(creation, ZKIdentifier(ZKStringToken("PhysicsExhibit")), 0);
        return handle.operator->();
    }

    ZKHavokPhysicsWorld& world() { return mWorld; }
    QXEntityMgr& entities() { return mEntities; }

private:
    QXEntityFactory::Services factoryServices()
    {
        QXEntityFactory::Services optional;
        optional.physics = &mPhysics;
        optional.physicsWorld = &mWorld;
        return optional;
    }

public:
    RecordingErrorHandler errors;

private:
    IZKUResourceManager& mResources;
    ZKTimeProvider mClock;
    ZKUGUIDGenerator mGUIDs{5000};
    ZKPropertyMapFactory mMaps;
    ZKGSceneLoader mScenes;
    ZKPhysicsComponentFactory mPhysics;
    ZKHavokPhysicsWorld mWorld;
    QXControllerManager mControllers;
    QXEntityFactory mFactory;
    QXEntityMgr mEntities;

public:
    ZKURefCountedConstPtr<IZKPropertyMap> const layers;
    ZKHavokCollisionManager collisions;
    ZKHavokWorldRayCast rays;
};
} // namespace

TEST(PhysicsSampleDiscTest, AToyBallFallsThroughTheGroundTriggerAndRestsOnTheExhibitsGround)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    PhysicsExhibit exhibit(services);
    ZKHavokErrorHandler const kitReports(exhibit.errors);

    // The setting's collision layers: every pair of layers 1-31; a ray on the world-only layer
    // does not meet game objects.
    ASSERT_TRUE(exhibit.layers);
    auto const* matrix = exhibit.layers->getPropertyPointerConst<ZKPropertyIntList>(kCollisionMatrixToken);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->size(), 496u);
    auto const& filter =
        *static_cast<hkpGroupFilter const*>(exhibit.world().getWorld()->getCollisionFilter());
    EXPECT_FALSE(
        filter.isLayerPairEnabled(kCollisionLayerRayCollidesWithOnlyWorld, kCollisionLayerGameObject));
    EXPECT_TRUE(filter.isLayerPairEnabled(kCollisionLayerGameObject, kCollisionLayerTerrain));

    // The ground, the rocks, the water, the exhibit scene's own bodies (as one fixed entity) and a
    // toy ball over the ground trigger, clear of the exhibit's own ball.
    IZKEntity* const ground = exhibit.create("Objects/Exhibit/Ground.dsc");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(exhibit.create("Objects/Exhibit/Rocks.dsc"), nullptr);
    ASSERT_NE(exhibit.create("Objects/Exhibit/Water.dsc"), nullptr);
    IZKEntity* const scene =
        exhibit.create("Objects/Exhibit/Ground.dsc", "ExhibitScene", nullptr, u"models/exhibit/exhibit");
    ASSERT_NE(scene, nullptr);
    ZKUVector3 const drop(5.0f, 3.0f, -5.0f);
    IZKEntity* const ball = exhibit.create("Objects/Exhibit/ToyBall.dsc", nullptr, &drop);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(std::string(ball->getName().getStr().c_str()), "ToyBall");

    // The world holds every body of those scenes, by name, each carrying its entity's GUID; the
    // pond's volume is no body (without a water here, nothing takes it).
    std::map<std::string, int> names;
    for (hkpRigidBody const* body : exhibit.world().getWorld()->getRigidBodies())
    {
        ++names[body->getName()];
        EXPECT_TRUE(body->hasProperty(kOwningEntityProperty)) << body->getName();
    }
    std::map<std::string, int> const expected{{"Ground", 1},       {"Rock01", 1},        {"Rock02", 1},
                                              {"Rock03", 1},       {"WaterSurface", 1},  {"WaterTrigger", 1},
                                              {"GroundTrigger", 1}, {"KillPlane", 1},    {"ToyBall01", 1},
                                              {"ToyBall02", 1},    {"ToyBall", 1}};
    EXPECT_EQ(names, expected);
    hkpRigidBody* ballBody = nullptr;
    for (hkpRigidBody* body : exhibit.world().getWorld()->getRigidBodies())
    {
        ballBody = std::string(body->getName()) == "ToyBall" ? body : ballBody;
    }
    ASSERT_NE(ballBody, nullptr);
    EXPECT_NEAR(ballBody->getPosition().y, 3.0f, 1e-4f);

    // 120 frames of 33 ms: one step each after the frame's "PrePhysicsSimStep".
    PhysicsDiscMessages const preSteps(services.getMessageHandler(), ZKUMsg::PrePhysicsSimStep);
    PhysicsDiscMessages const triggers(services.getMessageHandler(), ZKUMsg::TriggerHit, scene->getId());
    QXTimeHandler& time = services.getGameTime();
    for (int frame = 0; frame < 120; ++frame)
    {
        OSStandInPump();
        time.update();
        exhibit.world().update();
    }
    EXPECT_EQ(preSteps.count, 120);
    // Each ball falls through the trigger below it once: the toy ball and the scene's first ball
    // through the ground's, the scene's second ball into the water's.
    std::vector<std::string> const entering{"ExhibitScene in GroundTrigger", "ExhibitScene in WaterTrigger",
                                            "ToyBall in GroundTrigger"};
    std::vector<std::string> sorted = triggers.entering_;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, entering);

    // A ray straight down from above the ball finds the ground beneath it, with its surface type;
    // the ball rests on it.
    ZKUVector3 const at(ballBody->getPosition().x, 10.0f, ballBody->getPosition().z);
    IZKWorldRayCast::Hits hits;
    ASSERT_TRUE(exhibit.rays.castRay(kCollisionLayerRayCollidesWithOnlyWorld, at,
                                     at - ZKUVector3(0.0f, 20.0f, 0.0f), &hits));
    ZKRayPickOutput const* groundHit = nullptr;
    for (ZKRayPickOutput const& hit : hits)
    {
        EXPECT_NE(hit.entity.getGUID(), ball->getId());
        groundHit = hit.entity.getGUID() == ground->getId() ? &hit : groundHit;
    }
    ASSERT_NE(groundHit, nullptr);
    EXPECT_EQ(groundHit->surfaceType, 2u);
    EXPECT_NEAR(ballBody->getPosition().y, groundHit->position.y + 0.3f, 0.05f);

    // The entity follows its body, and the body at rest is not moved back by the entity.
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*ball);
    ASSERT_NE(physics, nullptr);
    physics->syncFromPhysics();
    EXPECT_NEAR(ball->getWorldTransform().getTranslation().y, ballBody->getPosition().y, 1e-4f);
    hkVector4 const before = ballBody->getPosition();
    physics->syncIntoPhysics();
    physics->syncIntoPhysics();
    EXPECT_EQ(ballBody->getPosition().x, before.x);
    EXPECT_EQ(ballBody->getPosition().y, before.y);
    EXPECT_EQ(ballBody->getPosition().z, before.z);

    EXPECT_TRUE(exhibit.errors.reports.empty()) << exhibit.errors.reports.front();
}
