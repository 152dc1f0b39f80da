/*
 * Follows an impulse through the mesh modifier service. A message or a direct call gives an
 * entity's entry a pending amount and a direction; each update then hands the current amount to
 * the registered modifiers before advancing it. The clock's frames last a thirtieth of a second,
 * on which the expected amounts rest. The later tests turn to lifetime: modifiers the service
 * owns, those it only knows of, and when an entry disappears.
 */
#include "entity/render/ZKEntityMeshTransformModifier.h"

#include "entity/EntityTestSupport.h"
#include "entity/render/MeshModifierFakes.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class MeshTransformModifierTest : public EntityTest
{
protected:
    // An entity in the world, with "MeshModificationParams" holding maxTime when it is given.
    IZKEntity& animal(unsigned int guid, float const* maxTime = nullptr)
    {
        IZKEntity& entity = spawn(guid);
        // A pointer keeps "not set" apart from a maximum time of zero, since the two behave
        // differently.
        if (maxTime != nullptr)
        {
            ZKURefCountedPtr<IZKPropertyMap> params = newMap();
            params->setProperty(kMaxTimeModifiedToken, *maxTime, kAllocBucketGeneral);
            entity.setProperty(kMeshModificationParamsToken, params, kAllocBucketGeneral);
        }
        return entity;
    }
    void impulse(unsigned int guid, float amount, ZKUVector3 const& direction)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kMeshModificationAmountToken, amount, kAllocBucketGeneral);
        map->setProperty(kMeshModificationDirectionToken, direction, kAllocBucketGeneral);
        // Goes through the bus so that the service's message handling is tested too; the tests
        // read the effect straight after this call.
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ApplyMeshTransformModification, map));
    }

    FrameClock mClock;
    ZKEntityMeshTransformModifier mService{mBus, mClock};
};

TEST_F(MeshTransformModifierTest, AnImpulseRisesATenthAFrameWhileItDrainsThenDecaysAtTheSameRate)
{
    IZKEntity& entity = animal(7);
    RecordingModifier modifier;
    IZKRMeshTransformModifier* const list[] = {&modifier};
    mService.addTransformModifiers(entity, list);
    // The entity has no parameters, so this is the default maximum time.
    ASSERT_EQ(mService.findModification(7)->getMaxTime(), 0.25f);

    impulse(7, 2.0f, {0.0f, 1.0f, 0.0f});
    // 2.0 spread over 0.25 seconds makes 8 a second.
    EXPECT_FLOAT_EQ(mService.findModification(7)->getRate(), 8.0f);
    // Each frame drains 8/30, about 0.267, so after seven frames some 0.13 of the 2.0 is left and
    // the eighth uses it up. The amount meanwhile climbs by 0.1 a frame to 0.8.
    for (int frame = 1; frame <= 8; ++frame)
    {
        EXPECT_GT(mService.findModification(7)->getPendingAmount(), 0.0f) << frame;
        mService.update();
        EXPECT_NEAR(mService.findModification(7)->getAmount(), 0.1f * frame, 1e-5f) << frame;
    }
    EXPECT_EQ(mService.findModification(7)->getPendingAmount(), 0.0f);
    // 0.8 falls by 8/30 a frame: three frames to zero, and it stays there.
    for (float expected : {0.8f - 8.0f / 30.0f, 0.8f - 16.0f / 30.0f, 0.0f, 0.0f})
    {
        mService.update();
        EXPECT_NEAR(mService.findModification(7)->getAmount(), expected, 1e-5f);
    }
    // The modifier saw each frame's amount before it advanced, in the given direction.
    ASSERT_EQ(modifier.amounts.size(), 12u);
    // Index 0 is what the first update passed on before the first rise; index 8 is the ninth
    // update, the first to see the full 0.8. Eight rising and four falling frames make the twelve
    // entries.
    EXPECT_EQ(modifier.amounts[0], 0.0f);
    EXPECT_NEAR(modifier.amounts[8], 0.8f, 1e-5f);
    EXPECT_EQ(modifier.lastDirection.y, 1.0f);
    EXPECT_NE(mService.findModification(7), nullptr) << "decay never removes an entry";
}

TEST_F(MeshTransformModifierTest, WithoutMaximumTimeAnImpulsePassesThroughForOneFrame)
{
    float const noTime = 0.0f;
    IZKEntity& entity = animal(7, &noTime);
    RecordingModifier modifier;
    IZKRMeshTransformModifier* const list[] = {&modifier};
    mService.addTransformModifiers(entity, list);
    EXPECT_EQ(modifier.parameterCalls, 1) << "the entity's parameters reach its modifiers";

    impulse(7, 0.7f, {});
    mService.update();
    mService.update();
    // With no time to spread it over, the whole 0.7 is there for the first update and gone by the
    // second.
    EXPECT_EQ(modifier.amounts, (std::vector<float>{0.7f, 0.0f}));
}

TEST_F(MeshTransformModifierTest, ASmallerImpulseOnlyTurnsTheDirection)
{
    IZKEntity& entity = animal(7);
    RecordingModifier modifier;
    IZKRMeshTransformModifier* const list[] = {&modifier};
    mService.addTransformModifiers(entity, list);
    mService.updateModificationAmount(entity, 2.0f, {1.0f, 0.0f, 0.0f});

    // A bare info object shows the return value: true when the amount is taken, false when a
    // larger one is already pending. The refused call still changes the direction, while the rate
    // stays at 2.0 / 0.25 = 8.
    ZKEntityTransformModificationInfo info(0.25f);
    EXPECT_TRUE(info.setModificationAmount(2.0f, {1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(info.setModificationAmount(1.0f, {0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(info.getPendingAmount(), 2.0f);
    EXPECT_EQ(info.getRate(), 8.0f);
    EXPECT_EQ(info.getDirection().z, 1.0f);

    // The same rule by GUID through the service. No update has run in between, so the pending
    // amount is still the full 2.
    mService.updateModificationAmount(7, 1.0f, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(mService.findModification(7)->getPendingAmount(), 2.0f);
    EXPECT_EQ(mService.findModification(7)->getDirection().z, 1.0f);
}

TEST_F(MeshTransformModifierTest, AnImpulseBelowTheMaximumTimeDrainsAtOneUnitASecond)
{
    ZKEntityTransformModificationInfo info(0.25f);
    // 0.2 over 0.25 seconds would be only 0.8 a second, yet the rate comes out as 1.
    info.setModificationAmount(0.2f, {});
    EXPECT_FLOAT_EQ(info.getRate(), 1.0f);
}

TEST_F(MeshTransformModifierTest, AnImpulseForAnEntityWithoutModifiersDoesNothing)
{
    impulse(9, 2.0f, {});
    mService.update();
    // An impulse creates no entry; only registering modifiers does.
    EXPECT_EQ(mService.findModification(9), nullptr);
}

TEST_F(MeshTransformModifierTest, ADestroyedModifierUnregistersAndTheEmptyEntryGoes)
{
    IZKEntity& entity = animal(7);
    auto first = std::make_unique<RecordingModifier>();
    auto second = std::make_unique<RecordingModifier>();
    IZKRMeshTransformModifier* const list[] = {first.get(), second.get()};
    mService.addTransformModifiers(entity, list);
    EXPECT_EQ(first->getOwnerGUID(), 7u);

    // The dying modifier has to take itself off the service's list, or the next update would call
    // through a dangling pointer.
    first.reset();
    mService.update();
    EXPECT_EQ(second->amounts.size(), 1u) << "the other modifier is still fed";
    second.reset();
    // The entry went with its last modifier, without waiting for an update.
    EXPECT_EQ(mService.findModification(7), nullptr);
    // A modifier that was never registered for the GUID changes nothing.
    RecordingModifier stranger;
    mService.unregisterTransformModifier(7, &stranger);
}

TEST_F(MeshTransformModifierTest, OwnedModifiersAreDeletedOnceWhenTheirEntityLeavesTheWorld)
{
    IZKEntity& entity = animal(7);
    IZKEntity& other = animal(8);
    int deaths = 0;
    // Allocated with new because the service takes them over; deaths counts their destructors.
    IZKRMeshTransformModifier* const owned[] = {new RecordingModifier(&deaths),
                                                new RecordingModifier(&deaths)};
    mService.addOwnedTransformModifiers(entity, owned);
    // Lives on the stack and is registered without ownership, so the service must drop it and not
    // delete it.
    RecordingModifier modelModifier(&deaths);
    IZKRMeshTransformModifier* const fromModel[] = {&modelModifier};
    mService.addTransformModifiers(entity, fromModel);
    IZKRMeshTransformModifier* const otherOwned[] = {new RecordingModifier(&deaths)};
    mService.addOwnedTransformModifiers(other, otherOwned);

    mManager.removeEntityFromWorld(entity);
    // Two and not three: the model's modifier is still alive.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(mService.findModification(7), nullptr);
    // Removing the entity again must not delete the modifiers a second time.
    mManager.removeEntityFromWorld(entity);
    EXPECT_EQ(deaths, 2);
    EXPECT_NE(mService.findModification(8), nullptr);
}

TEST_F(MeshTransformModifierTest, TheServiceDeletesTheModifiersItStillOwnsWhenItGoes)
{
    int deaths = 0;
    {
        // A second service in its own scope. Entity 7 stays in the world, so the one death can
        // come only from the service's destructor.
        ZKEntityMeshTransformModifier service(mBus, mClock);
        IZKRMeshTransformModifier* const owned[] = {new RecordingModifier(&deaths)};
        service.addOwnedTransformModifiers(animal(7), owned);
    }
    EXPECT_EQ(deaths, 1);
}
} // namespace
