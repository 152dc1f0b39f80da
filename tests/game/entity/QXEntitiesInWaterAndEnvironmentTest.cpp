/*
 * Drives a water manager and an environment manager and checks what they leave behind. The water
 * tests send collision and pre-step messages over the fixture's bus and read the in-water property
 * back from the entities, so the manager is judged by its effect on them. A collision sets the
 * mark and lists the entity, and the next step clears the marks of what is listed. The environment
 * test calls its manager directly and needs neither bus nor entities.
 */
#include "core/message/ZKUGUIDMessage.h"
#include "entity/EntityTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXAirResistance.h"
#include "game/entity/QXEntitiesInWaterManager.h"
#include "game/entity/QXEnvironmentalMgr.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

class QXEntitiesInWaterTest : public EntityTest
{
protected:
    void collide(unsigned int guid, bool isStatic = false)
    {
        // The message carries a guid, not an entity, so the manager has to look the entity up. The
        // tests also send 99, which no entity has, to cover a lookup that fails.
        mBus.dispatchMessage(ZKUGUIDMessage(
            isStatic ? ZKUMsg::StaticEntityCollidesWithWaterVolume : ZKUMsg::EntityCollidesWithWaterVolume, guid));
    }
    void step() { mBus.dispatchMessage(ZKUMessage(ZKUMsg::PrePhysicsSimStep)); }
    static bool inWater(IZKEntity const& entity)
    {
        bool const no = false;
        return entity.getBool(kInWaterToken, no);
    }

    QXEntitiesInWaterManager mWater{mBus, mManager};
};

TEST_F(QXEntitiesInWaterTest, TheStepClearsTheMarksThatTheCollisionsSet)
{
    IZKEntity& duck = spawn(1, "Duck");
    IZKEntity& rock = spawn(2, "Rock");
    collide(1);
    collide(1);
    collide(99);
    EXPECT_TRUE(inWater(duck));
    EXPECT_FALSE(inWater(rock));

    step();
    EXPECT_FALSE(inWater(duck)) << "cleared before the next step";
    collide(2);
    EXPECT_TRUE(inWater(rock));
    // Set by hand, without a collision. The first step has emptied the list, so the second one
    // must pass the duck by; had the duplicate report left a second entry behind, this mark would
    // be lost.
    duck.setProperty(kInWaterToken, true, kAllocBucketGeneral);
    step();
    EXPECT_TRUE(inWater(duck)) << "only the marks it set are cleared; the one report of the duck was listed once";
    EXPECT_FALSE(inWater(rock));
}

TEST_F(QXEntitiesInWaterTest, AStaticEntityCountsOnlyAsAnAnimalOrABuildItem)
{
    IZKEntity& animal = spawn(1, "Animal");
    animal.setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
    IZKEntity& item = spawn(2, "Item");
    ZKURefCountedPtr<IZKPropertyVector> const tags(new ZKPropertyVector);
    // One tag is enough for the item to count. The untagged entity below has the same property
    // with an empty vector, so the property's presence alone must not decide.
    tags->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                     kAllocBucketGeneral, ZKStringToken("Pond")));
    item.setProperty(kBuildingTagsToken, tags, kAllocBucketGeneral);
    IZKEntity& untagged = spawn(3, "Untagged");
    untagged.setProperty(kBuildingTagsToken, ZKURefCountedPtr<IZKPropertyVector>(new ZKPropertyVector),
                         kAllocBucketGeneral);
    IZKEntity& plain = spawn(4, "Plain");

    for (unsigned int guid : {1u, 2u, 3u, 4u, 99u})
    {
        collide(guid, true);
    }

    EXPECT_TRUE(inWater(animal));
    EXPECT_TRUE(inWater(item));
    EXPECT_FALSE(inWater(untagged)) << "an empty tag list";
    EXPECT_FALSE(inWater(plain));
}

TEST_F(QXEntitiesInWaterTest, AnEntityLeavingTheWorldLeavesTheListWithItsMark)
{
    IZKEntity& swimmer = spawn(1, "Swimmer");
    collide(1);
    mManager.removeEntityFromWorld(swimmer);
    step();
    EXPECT_TRUE(inWater(swimmer)) << "no longer listed, so not cleared";
}

TEST(QXEnvironmentalMgrTest, OnlyAirResistanceRegistersAndTheFirstOfATypeIsFound)
{
    QXEnvironmentalMgr environment;
    environment.registerEnvironmentalEffect(static_cast<QXEnvEffect::EnvEffectType>(2), 9.0f);
    EXPECT_EQ(environment.getEnvironmentalEffect(static_cast<QXEnvEffect::EnvEffectType>(2)), nullptr);
    EXPECT_EQ(environment.getEnvironmentalEffect(QXEnvEffect::kAirResistance), nullptr);

    environment.registerEnvironmentalEffect(QXEnvEffect::kAirResistance, 0.25f);
    // A second effect of the same type must not hide or overwrite the first, so the lookup still
    // gives 0.25 and not 0.75.
    environment.registerEnvironmentalEffect(QXEnvEffect::kAirResistance, 0.75f);
    environment.update();
    auto const* const air = dynamic_cast<QXAirResistance const*>(
        environment.getEnvironmentalEffect(QXEnvEffect::kAirResistance));
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->getValue(), 0.25f);

    environment.unregisterAllEnvironmentalEffects();
    EXPECT_EQ(environment.getEnvironmentalEffect(QXEnvEffect::kAirResistance), nullptr);
}
