/*
 * Checks three kinds of entity controller: a bounce that animates the render transform's scale, a
 * scale handed to the physics component, and an anti-gravity action given to the physics.
 * Controllers come from their factories, and a manual clock moves time on, so a test must advance
 * the clock and then call update to see a new bounce value. The factories keep state between
 * calls, and the tests rely on it: one remembers which entities have had a bounce, another shares
 * actions between similar amounts.
 */
#include "core/message/ZKAMsg.h"
#include "entity/controller/ControllerTestSupport.h"
#include "entity/controller/ZKABounceControllerFactory.h"
#include "entity/controller/ZKAScaleControllerFactory.h"
#include "entity/controller/ZKAntiGravityControllerFactory.h"
#include "entity/controller/ZKEnabler.h"
#include "physics/IZKPhysicsEntityAction.h"
#include "physics/IZKPhysicsEntityActionFactory.h"

#include <gtest/gtest.h>

namespace
{
// Has no behaviour; the tests only compare the addresses of its instances to see which entities
// share one.
class Action final : public IZKPhysicsEntityAction
{
};

// Makes a new object on every call and counts them, so any sharing seen by a test comes from the
// controller factory.
class PhysicsActions final : public IZKPhysicsEntityActionFactory
{
public:
    IZKPhysicsEntityAction* createEntityAction(int type, IZKPropertyMap const&) override
    {
        EXPECT_EQ(type, kAntiGravityAction);
        ++made;
        return new Action;
    }
    int made = 0;
};
} // namespace

class ZKBounceControllerTest : public ControllerTest
{
protected:
    // One diagonal element is enough, as the bounce is expected to scale without turning.
    float scaleOf(IZKEntity const& entity) const
    {
        return entity.getZKUTransform(kRenderTransformToken)(1, 1);
    }

    ZKEnabler mEnabler;
    ZKABounceControllerFactory mFactory{mTime, mGUIDs, mEnabler};
};

TEST_F(ZKBounceControllerTest, DefaultsPopFromZeroAndRestAtOne)
{
    IZKEntity& entity = spawn(7);
    TargetedMessageCount applied(mBus, 7, ZKAMsg::ApplyRenderTransform);
    TargetedMessageCount disabled(mBus, 7, ZKAMsg::DisableRenderTransform);
    // Has to come before the controller is made: an enabled bounce starts on creation, so the
    // scale is 0 before the first update.
    mEnabler.setEnabled(true);
    auto const bounce = make(mFactory, entity, newMap());
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(scaleOf(entity), 0.0f);
    EXPECT_EQ(applied.count, 1);
    // Half of the bounce's 1500 ms, which gives the 0.5 in the formula below.
    advance(750);
    bounce->update();
    // 1 - (1 - 0.5)^5 cos(2 pi 5 0.5): halfway the envelope is 1/32, at the top of an overshoot.
    EXPECT_FLOAT_EQ(scaleOf(entity), 1.03125f);
    EXPECT_EQ(disabled.count, 0);
    // The full 1500 ms are reached: the scale is exactly 1 and the disable message goes out, once
    // only.
    advance(750);
    bounce->update();
    EXPECT_EQ(scaleOf(entity), 1.0f);
    EXPECT_EQ(disabled.count, 1);
    advance(100);
    bounce->update();
    EXPECT_EQ(disabled.count, 1) << "finished";
}

TEST_F(ZKBounceControllerTest, OffUntilTriggeredAndATriggerRestarts)
{
    IZKEntity& entity = spawn(7);
    TargetedMessageCount applied(mBus, 7, ZKAMsg::ApplyRenderTransform);
    // The enabler was not switched on here, so time and updates alone change nothing.
    auto const bounce = make(mFactory, entity, newMap());
    advance(500);
    bounce->update();
    EXPECT_EQ(scaleOf(entity), 1.0f) << "the identity it was given";
    EXPECT_EQ(applied.count, 0);

    mBus.dispatchTargetedMessage(7, ZKUMessage(ZKAMsg::TriggerBouncyScale));
    // At 700 of 1500 ms the formula gives about 1.02, so the scale differs from the resting 1.
    advance(700);
    bounce->update();
    EXPECT_NE(scaleOf(entity), 1.0f);
    // No time passes between this trigger and the update, so a restarted bounce shows its starting
    // scale of 0. Each trigger sends its own apply message, hence the count of 2.
    mBus.dispatchTargetedMessage(7, ZKUMessage(ZKAMsg::TriggerBouncyScale));
    bounce->update();
    EXPECT_EQ(scaleOf(entity), 0.0f);
    EXPECT_EQ(applied.count, 2);
}

TEST_F(ZKBounceControllerTest, OnePerEntityForItsWholeLife)
{
    IZKEntity& entity = spawn(7);
    // The controller is destroyed at once, yet the factory still declines a second one for the
    // same entity.
    make(mFactory, entity, newMap()).reset();
    EXPECT_EQ(make(mFactory, entity, newMap()), nullptr);
    EXPECT_NE(make(mFactory, spawn(8), newMap()), nullptr);
}

class ZKScaleAndAntiGravityTest : public ControllerTest
{
};

TEST_F(ZKScaleAndAntiGravityTest, ScaleAppliesEntityScaleOnceAndNeedsNoPhysics)
{
    IZKEntity& plain = spawn(7);
    IZKEntity& scaled = spawn(8);
    scaled.setProperty(kEntityScaleToken, 2.5f, kAllocBucketGeneral);
    IZKEntity& bodiless = spawn(9);
    bodiless.removeProperty(kPhysicsComponentToken);
    ZKAScaleControllerFactory factory(mGUIDs);
    // The second update must not scale again. The entity without a physics component only has to
    // get through both calls.
    for (IZKEntity* entity : {&plain, &scaled, &bodiless})
    {
        auto const controller = make(factory, *entity, newMap());
        controller->update();
        controller->update();
    }
    EXPECT_EQ(physicsOf(plain).scales, (std::vector<float>{1.0f}));
    EXPECT_EQ(physicsOf(scaled).scales, (std::vector<float>{2.5f}));
}

TEST_F(ZKScaleAndAntiGravityTest, AmountsWithinATenthShareAnAction)
{
    PhysicsActions actions;
    ZKAntiGravityControllerFactory factory(mGUIDs, actions);
    std::vector<std::unique_ptr<IZKController>> controllers;
    std::vector<IZKEntity*> entities;
    // 1.05 lies within a tenth of 1.0 and reuses its action; 1.2 is 0.15 away from the nearer
    // amount and gets its own, so two are made for three controllers.
    for (float amount : {1.0f, 1.05f, 1.2f})
    {
        ZKURefCountedPtr<ZKEntity> const entity = build(static_cast<unsigned int>(10 + controllers.size()));
        mManager.adopt(entity);
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kAntiGravityAmountToken, amount, kAllocBucketGeneral);
        ZKEntityHandle target(entity.get(), &mManager);
        controllers.emplace_back(factory.createController(mBus, target, description));
        entities.push_back(entity.get());
    }
    EXPECT_EQ(actions.made, 2);
    for (IZKEntity* entity : entities)
    {
        // Entities join the world after their controllers exist, and by then each must have
        // received exactly one action.
        mManager.addEntityToWorld(*entity);
        EXPECT_EQ(physicsOf(*entity).actions.size(), 1u);
    }
    EXPECT_EQ(physicsOf(*entities[0]).actions[0], physicsOf(*entities[1]).actions[0]);
    EXPECT_NE(physicsOf(*entities[0]).actions[0], physicsOf(*entities[2]).actions[0]);
}
