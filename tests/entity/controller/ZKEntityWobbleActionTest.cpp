/*
 * Checks an action that wobbles an entity's meshes. The action is made from a description holding
 * an entity handle and an amount; executing it only adds a pending amount and an upward direction
 * to the entity's entry in the modifier service. The service's own updates then turn that into
 * movement, so a test has to call them to see the meshes react.
 */
#include "entity/controller/ZKEntityWobbleAction.h"
#include "entity/EntityTestSupport.h"
#include "entity/controller/ZKEntityWobbleActionFactory.h"
#include "entity/render/MeshModifierFakes.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

class ZKEntityWobbleActionTest : public EntityTest
{
protected:
    // A wobble of the entity by amount; no amount leaves "WobbleAmount" out.
    std::unique_ptr<IZKAction> wobble(IZKEntity& entity, float const* amount)
    {
        // The action gets a handle, not a pointer, so it can still be run after the entity has
        // left the world.
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kTransientEntityHandleToken, ZKEntityHandle(&entity, &mManager),
                                 kAllocBucketGeneral);
        if (amount != nullptr)
        {
            description->setProperty(kWobbleAmountToken, *amount, kAllocBucketGeneral);
        }
        return std::unique_ptr<IZKAction>(mFactory.create(description));
    }
    // An entity whose meshes the service modifies.
    IZKEntity& wobbly(unsigned int guid)
    {
        // An entity has an entry to look up only after modifiers were added for it.
        IZKEntity& entity = spawn(guid);
        IZKRMeshTransformModifier* const list[] = {&mModifier};
        mService.addTransformModifiers(entity, list);
        return entity;
    }

    // The service is built from the clock and the factory from the service, so this order must
    // stay.
    FrameClock mClock;
    ZKEntityMeshTransformModifier mService{mBus, mClock};
    ZKEntityWobbleActionFactory mFactory{mService};
    RecordingModifier mModifier;
};

TEST_F(ZKEntityWobbleActionTest, EachRunPushesTheEntitysMeshesUpAndRunsAddUp)
{
    IZKEntity& entity = wobbly(7);
    float const amount = 0.6f;
    auto const action = wobble(entity, &amount);
    ASSERT_NE(action, nullptr);
    action->execute();
    // Held by reference so that the loops below read the amount as it changes.
    ZKEntityTransformModificationInfo const& info = *mService.findModification(7);
    EXPECT_EQ(info.getPendingAmount(), 0.6f);
    EXPECT_EQ(info.getDirection(), ZKUVector3(0.0f, 1.0f, 0.0f));

    // A second run while the first still rises lifts the peak above one run's amount.
    for (int frame = 0; frame < 3; ++frame)
    {
        mService.update();
    }
    action->execute();
    float peak = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        mService.update();
        peak = std::max(peak, info.getAmount());
    }
    // One run asks for 0.6, so a peak above 0.8 needs both runs.
    EXPECT_GT(peak, 0.8f);
}

TEST_F(ZKEntityWobbleActionTest, WithoutAnAmountOrAnEntityNothingMoves)
{
    IZKEntity& entity = wobbly(7);
    wobble(entity, nullptr)->execute();
    EXPECT_EQ(mService.findModification(7)->getPendingAmount(), 0.0f) << "the amount is 0 by default";

    float const amount = 1.0f;
    // Made while the entity is still in the world, so the handle goes stale between creation and
    // execution.
    auto const orphan = wobble(entity, &amount);
    mManager.removeEntityFromWorld(entity);
    orphan->execute();
    EXPECT_EQ(mService.findModification(7), nullptr) << "the gone entity's entry stays gone";
    // A null description yields no action.
    EXPECT_EQ(mFactory.create(ZKURefCountedConstPtr<IZKPropertyMap>()), nullptr);
}
