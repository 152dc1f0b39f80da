// The game's interaction table and physics messages on the sample exhibit, in process on the
// program's services once the opening flight has landed.
#include "ai/JVRMsg.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "entity/IZKEntity.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/IZKInteractionManager.h"
#include "game/setting/IZKSetting.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKEntityInteractionType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

// While the tapir scratches at the post, the one shared table holds its Perform interactions with
// the post and with the post's point; once it stops, none.
TEST_F(LandedExhibitTest, TheSharedTableHoldsTheTapirsScratchOnlyWhileItLasts)
{
    IZKEntity* const tapir = sampleExhibitEntity(services, "Animal");
    IZKEntity* const post = sampleExhibitEntity(services, "ScratchingPost");
    IZKEntity* const point = sampleExhibitEntity(services, "ScratchingPostPoint");
    ASSERT_TRUE(tapir != nullptr && post != nullptr && point != nullptr);
    IZKSetting const& setting = *services.getSettingManager().getSetting();
    IZKInteractionManager& table = *setting.getInteractionManager();
    IZKEntityMgr const* const entities = setting.getEntityManager();
    ZKEntityHandle const scratcher(tapir, entities);
    auto const performing = [&](IZKEntity* with)
    {
        return table.find(scratcher, ZKEntityHandle(with, entities), ZKEntityInteractionType::kPerform,
                          ZKEntityInteractionType::kNone) != nullptr;
    };
    IZKUMessageHandler& bus = services.getMessageHandler();

    bus.dispatchTargetedMessage(tapir->getId(), ZKUMessage(JVRMsg::InitiatePerformance));
    EXPECT_TRUE(performing(post));
    EXPECT_TRUE(performing(point));
    bus.dispatchTargetedMessage(tapir->getId(), ZKUMessage(JVRMsg::TerminatePerformance));
    EXPECT_FALSE(performing(nullptr));
}

// A launch with an identity "LaunchTransform" pushes the ball along the transform's forward axis,
// +z, by the impulse: the ball at rest on the lawn, of mass 1, moves off at the impulse's speed.
TEST_F(LandedExhibitTest, ALaunchSendsTheBallAlongItsTransformsForwardAxis)
{
    IZKEntity* const ball = sampleExhibitEntity(services, "ToyBall");
    ASSERT_NE(ball, nullptr);
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*ball);
    ASSERT_NE(physics, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const launch(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    launch->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(physics),
                        kAllocBucketGeneral);
    launch->setProperty(kImpulseScaleToken, 4.0f, kAllocBucketGeneral);
    launch->setProperty(kLaunchTransformToken, ZKUTransform::identity(), kAllocBucketGeneral);

    services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::LaunchObject, launch));
    ZKUVector3 velocity;
    physics->getLinearVelocity(velocity);
    EXPECT_NEAR(velocity.x, 0.0f, 0.05f);
    EXPECT_NEAR(velocity.z, 4.0f, 0.05f);
}
