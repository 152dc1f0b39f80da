// What is built over the sample exhibit's animals and toys, in process on the program's services once
// the opening flight has landed: the tall bush grown in the foliage slot moves the tapir out to the
// nearer of the backdrop's escape points and takes away the ball under it.
#include "ai/JVRMsg.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKEntityTeleporter.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/NamedEntityCount.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildEscapeHandler.h"
#include "game/setting/QXSetting.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
ZKUTransform escapeTransform(float x, float y, float z)
{
    ZKUTransform transform;
    transform.setTranslation({x, y, z});
    return transform;
}

int exhibitEntityCount(QXServiceLayer& services, char const* name)
{
    NamedEntityCount counter(name);
    services.getSettingManager().getSetting()->getEntityManager()->operateOnEntities(counter);
    return counter.count;
}
} // namespace

// The backdrop's two points lie east (-3, -8) and south (-6, -11) of the slot at (-6, -8). The tapir,
// put down in the slot a little east of its middle, goes to the east point and is told so; the ball
// laid beside the round bush is gone after the next frame.
TEST_F(LandedExhibitTest, TheTallBushGrownOverTheTapirMovesItToTheNearerEscapePointAndTakesTheBall)
{
    auto* const setting = dynamic_cast<QXSetting*>(services.getSettingManager().getSetting());
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(setting->getBuildEscapeHandler(), nullptr);
    ASSERT_EQ(setting->getBuildEscapeHandler()->getPermanentPoints().size(), 2u);
    IZKEntity* const slot = sampleExhibitEntity(services, "FoliageSlot");
    IZKEntity* const tapir = sampleExhibitEntity(services, "Animal");
    IZKEntity* const ball = sampleExhibitEntity(services, "ToyBall");
    ASSERT_TRUE(slot != nullptr && tapir != nullptr && ball != nullptr);
    int const balls = exhibitEntityCount(services, "ToyBall");
    setting->getTeleporter()->moveEntity(*tapir, escapeTransform(-5.6f, 0.0f, -8.2f));
    ball->setWorldTransform(escapeTransform(-6.9f, 0.3f, -7.2f), true);
    IZKUMessageHandler& bus = services.getMessageHandler();
    HeardMessages const told(bus, tapir->getId(), {JVRMsg::EntityBuiltOn});

    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kGUIDToken, slot->getId(), kAllocBucketGeneral);
    request->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::BuildNextItemInSlot, request));
    ASSERT_EQ(exhibitEntityCount(services, "TallBush"), 1);
    EXPECT_EQ(told.types.size(), 1u);
    EXPECT_NEAR(tapir->getWorldTranslation().x, -3.0f, 1e-4f);
    EXPECT_NEAR(tapir->getWorldTranslation().z, -8.0f, 1e-4f);

    services.getSettingManager().update();
    EXPECT_EQ(exhibitEntityCount(services, "ToyBall"), balls - 1);
    EXPECT_EQ(start.writer.lines.end(),
              std::find_if(start.writer.lines.begin(), start.writer.lines.end(),
                           [](std::string const& line) { return line.starts_with("Build escape"); }));
}
