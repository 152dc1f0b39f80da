#include "console/OS.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "entity/EntityFakes.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/render/MeshModifierFakes.h"
#include "entity/render/ZKAddEntityToViewMsg.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKEntityRendererRayPickerFactory.h"
#include "entity/render/ZKViewRenderer.h"
#include "entity/render/ZKViewRendererModel.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCollisionResult.h"
#include "resource/ZKRoundRobinScheduler.h"

#include <gtest/gtest.h>

// The program's mesh transform modifier service runs in the game loop, its view renderer hears the
// view messages, and its ray pickers take their turns on the cache scheduler.
TEST(RenderGlueSampleDiscTest, TheProgramsViewMeshModifiersAndRayPickersAreWired)
{
    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
    // The main menu's choice of slot 0 has the screens ask for the exhibit.
    SlotZeroChooser const chooser{bus};
    TestEntityMgr entities{bus};
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kGUIDToken, 5u, kAllocBucketGeneral);
    map->setProperty(kModelNameToken, ZKUResourceName(u"Models/NoSuchModel"), kAllocBucketGeneral);
    map->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                     kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const keeper(new (kAllocBucketGeneral) ZKEntity(map));
    entities.adopt(keeper);
    entities.addEntityToWorld(*keeper);

    // A model that does not load keeps the entity out of view, and no group is made for it.
    bus.dispatchMessage(ZKAddEntityToViewMsg(keeper.get(), ZKIdentifier(ZKStringToken("Animals"))));
    EXPECT_EQ(services.getViewRenderer().getRendererForEntity(*keeper), nullptr);
    EXPECT_EQ(services.getViewRenderer().getModel().findGroup(ZKIdentifier(ZKStringToken("Animals"))),
              nullptr);

    // An impulse by message reaches the keeper's modifier once a frame through the game loop.
    RecordingModifier modifier;
    IZKRMeshTransformModifier* const modifiers[] = {&modifier};
    services.getMeshTransformModifier().addTransformModifiers(*keeper, modifiers);
    ZKURefCountedPtr<IZKPropertyMap> const impulse(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    impulse->setProperty(kGUIDToken, 5u, kAllocBucketGeneral);
    impulse->setProperty(kMeshModificationAmountToken, 2.0f, kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ApplyMeshTransformModification, impulse));

    // A picker of the program's factory is refreshed by the scheduler: its target is not in view.
    ZKURefCountedPtr<IZKEntityRayPicker> const picker =
        services.getRayPickerFactory().createRayPicker(kCollisionLayerAll);
    picker->setTargetEntity(keeper.get());
    services.getCacheScheduler().update();
    ZKRCollisionResult result;
    EXPECT_FALSE(picker->intersectRay(ZKULineSegment({}, {0.0f, 0.0f, 1.0f}), result));

    OSStandInSetFrameLimit(3);
    EXPECT_EQ(services.createAndRunGame(), 0);
    OSStandInSetFrameLimit(0);
    ASSERT_EQ(modifier.amounts.size(), 3u);
    EXPECT_EQ(modifier.amounts[0], 0.0f);
    EXPECT_GT(modifier.amounts[2], modifier.amounts[1]) << "the impulse rises frame by frame";
    entities.removeEntityFromWorld(*keeper);
}
