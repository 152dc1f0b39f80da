/*
 * Runs the teleporter on the real service layer's message bus and resources, but with a test
 * entity manager and a fake physics component. A keeper is put into that manager's world, the
 * destination is registered with the teleporter, and a message naming both by string makes the
 * move. The entity manager and the teleporter share the one bus, and the keeper and the point must
 * be in place before the request is dispatched.
 */
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "entity/EntityFakes.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/gameplay/ZKEntityTeleporter.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKAResourceSystem.h"

#include <gtest/gtest.h>

// The teleporter reads the player-proxy point's name from the disc and moves a keeper there by
// message.
TEST(TeleporterSampleDiscTest, TheDiscNamesThePlayerProxyPointAKeeperIsTeleportedTo)
{
    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
    TestEntityMgr entities{bus};
    ZKEntityTeleporter teleporter(bus, entities, services.getResourceSystem().getResourceManager());
    // Stops here on another name, because the request below spells the destination out as this
    // string.
    ASSERT_STREQ(teleporter.getPlayerProxyPointName().getStr().c_str(), "PlayerProxyPoint");

    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kGUIDToken, 5u, kAllocBucketGeneral);
    map->setProperty(kNameToken, ZKStringToken("Keeper"), kAllocBucketGeneral);
    map->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                     kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const keeper(new (kAllocBucketGeneral) ZKEntity(map));
    entities.adopt(keeper);
    entities.addEntityToWorld(*keeper);

    ZKUTransform point;
    point.setTranslation(ZKUVector3(3.0f, 0.0f, -2.0f));
    teleporter.addTeleportPoint(teleporter.getPlayerProxyPointName(), point);
    // The player-proxy point is not counted among the teleport points, yet the request below still
    // reaches it by name.
    EXPECT_EQ(teleporter.getNumTeleportPoints(), 0u);

    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kEntityByNameToken, ZKStringToken("Keeper"), kAllocBucketGeneral);
    request->setProperty(kDestinationStringToken, ZKStringToken("PlayerProxyPoint"), kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TeleportEntity, request));
    // The dispatch has moved the keeper by the time it returns; nothing is updated in between.
    EXPECT_EQ(keeper->getWorldTransform().getTranslation().x, 3.0f);
    EXPECT_EQ(keeper->getWorldTransform().getTranslation().z, -2.0f);
    // The default is false, so a keeper without the property fails here too.
    EXPECT_TRUE(keeper->getBool(kJustTeleportedToken, false));
}
