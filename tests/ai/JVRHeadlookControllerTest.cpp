// An animal's head-look: the target's position, smoothed, goes to the graph; a new target starts
// the smoothing again; without a target the ears rest; the species choose their head twists.
#include "MovementTestSupport.h"
#include "ai/JVRHavokHeadLookTwistFactory.h"
#include "ai/JVRHeadlookController.h"
#include "ai/JVRHeadlookControllerFactory.h"
#include "animation/behaviour/ZKHavokHeadLookTwist.h"

#include <gtest/gtest.h>

namespace
{
// Runs the controller made by its real factory frame by frame and reads what it hands to the
// animation graph. A test sets a target on the animal's head-look record, advances frames, then
// compares the graph's look-at floats, ear blend and switch with the controller's mode. The record
// is shared between the test and the controller, so a target set on it takes effect on the next
// frame. Two further tests check the direction rule and the species' twist limits without running
// frames.
class JVRHeadlookControllerTest : public MovementTest
{
protected:
    // Ownership passes to the caller. A null from the factory stays null through the cast, which
    // the test of the animal without a record relies on.
    std::unique_ptr<JVRHeadlookController> controller(IZKEntity& animal)
    {
        JVRHeadlookControllerFactory factory(mClock, mGUIDs, mErrors, &reports);
        ZKEntityHandle handle(&animal, &mManager);
        IJVRAISubControllerFactory::Args const args{mBus, handle, tableOf(animal), perceptionOf(animal), nullptr};
        return std::unique_ptr<JVRHeadlookController>(
            static_cast<JVRHeadlookController*>(factory.createController(args)));
    }
    static ZKURefCountedPtr<IZKHeadlookInfo> recordOf(IZKEntity& animal)
    {
        return animal.getPropertyConst<ZKURefCountedPtr<IZKHeadlookInfo>>(kHeadlookInfoToken);
    }
    void expectLookAt(ZKUVector3 const& expected) const
    {
        ZKUVector3 const at = lookAt();
        EXPECT_NEAR(at.x, expected.x, 1e-5f);
        EXPECT_NEAR(at.y, expected.y, 1e-5f);
        EXPECT_NEAR(at.z, expected.z, 1e-5f);
    }
    // at() throws when the controller has never sent a look-at point, so a missing point fails the
    // test and cannot pass for a zero position.
    ZKUVector3 lookAt() const
    {
        return {mGraph.floats.at("TargetHeadlookX"), mGraph.floats.at("TargetHeadlookY"),
                mGraph.floats.at("TargetHeadlookZ")};
    }
};

TEST_F(JVRHeadlookControllerTest, TheGraphLooksAtTheSmoothedTargetAndANewTargetRestartsTheSmoothing)
{
    IZKEntity& animal = movingAnimal({0, 0, 0});
    // The ear value the graph itself gives out. It must reach "EarPanBlend" only while there is a
    // target; without one the blend is 0.5.
    mGraph.floats["EarPanBlendOutput"] = 0.8f;
    IZKEntity& camera = spawn(2, "ActiveCameraProxy");
    camera.setWorldTranslation({4, 2, 1});
    IZKEntity& bowl = spawn(3, "FoodBowl");
    bowl.setWorldTranslation({-3, 0, 5});
    auto const headlook = controller(animal);
    frames(*headlook, 1);
    // No target: the ears rest.
    EXPECT_EQ(headlook->getLookAtMode(), JVRHeadlookController::kNoTarget);
    EXPECT_FLOAT_EQ(mGraph.floats.at("EarPanBlend"), 0.5f);
    EXPECT_TRUE(mGraph.bools.at("HeadlookSwitch"));

    recordOf(animal)->setTarget(ZKEntityHandle(&camera, &mManager));
    // There is no earlier point to smooth from, so the first frame lands exactly on the camera.
    frames(*headlook, 1);
    expectLookAt({4, 2, 1});
    EXPECT_EQ(headlook->getLookAtMode(), JVRHeadlookController::kMovingTarget);
    EXPECT_FLOAT_EQ(mGraph.floats.at("EarPanBlend"), 0.8f);
    // The camera stands still over these frames, which turns the mode from moving to still.
    frames(*headlook, 5);
    EXPECT_EQ(headlook->getLookAtMode(), JVRHeadlookController::kStillTarget);
    expectLookAt({4, 2, 1});
    // A target that moves is followed smoothly, not at once.
    camera.setWorldTranslation({4, 2, 7});
    // The camera's z went from 1 to 7, so after one frame the smoothed z must lie strictly between
    // the two.
    frames(*headlook, 1);
    EXPECT_EQ(headlook->getLookAtMode(), JVRHeadlookController::kMovingTarget);
    EXPECT_GT(lookAt().z, 1.0f);
    EXPECT_LT(lookAt().z, 7.0f);
    // A new target: no gliding from the old one.
    recordOf(animal)->setTarget(ZKEntityHandle(&bowl, &mManager));
    frames(*headlook, 1);
    expectLookAt({-3, 0, 5});
    // Eight frames ran with a target but only two lines were reported: one for each new target,
    // none for the frames or for the camera's move.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"AI Animal: head-look at ActiveCameraProxy",
                                                       "AI Animal: head-look at FoodBowl"}));
    // Switched off: no look-at point and the switch off.
    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::HeadlookDisable));
    // The bowl moves after the switch-off, so an unchanged look-at point shows that nothing more
    // is sent to the graph.
    bowl.setWorldTranslation({9, 9, 9});
    frames(*headlook, 1);
    EXPECT_FALSE(mGraph.bools.at("HeadlookSwitch"));
    expectLookAt({-3, 0, 5});
}

TEST_F(JVRHeadlookControllerTest, AScaleOfZeroKeepsTheLookAtPointFinite)
{
    IZKEntity& animal = movingAnimal({1, 0, 0});
    // A division by this scale would give infinity or NaN, and the nearness checks fail on both.
    animal.setProperty(kEntityScaleToken, 0.0f, kAllocBucketGeneral);
    IZKEntity& camera = spawn(2, "ActiveCameraProxy");
    camera.setWorldTranslation({4, 2, 1});
    recordOf(animal)->setTarget(ZKEntityHandle(&camera, &mManager));
    auto const headlook = controller(animal);
    // The second frame also takes the smoothing through its step from an earlier point.
    frames(*headlook, 2);
    expectLookAt({4, 2, 1});
}

TEST_F(JVRHeadlookControllerTest, ATargetFreedWithoutNoticeReadsAsNone)
{
    IZKEntity& animal = movingAnimal({0, 0, 0});
    auto const headlook = controller(animal);
    // One controller serves both rounds, first with an ordinary target and then with an ambient
    // one, so the first loss must not spoil the second round.
    for (bool const ambient : {false, true})
    {
        {
            // Never in the world, so its end sends no "EntityRemovedFromWorld".
            ZKURefCountedPtr<ZKEntity> const ball = build(20, "Ball");
            ball->setWorldTranslation({2, 0, 0});
            if (ambient)
            {
                recordOf(animal)->setAmbientTarget(ball.get());
            }
            else
            {
                recordOf(animal)->setTarget(ZKEntityHandle(ball.get(), &mManager));
            }
            frames(*headlook, 1);
            ASSERT_NE(headlook->getLookAtMode(), JVRHeadlookController::kNoTarget) << ambient;
        }
        // The ball's last reference ended with the inner block, so the record now names an entity
        // that is gone.
        frames(*headlook, 1);
        EXPECT_EQ(headlook->getLookAtMode(), JVRHeadlookController::kNoTarget) << ambient;
        bool isAmbient = true;
        EXPECT_EQ(headlook->getCurrentTarget(isAmbient), nullptr) << ambient;
        // Losing the target leaves the last look-at point in the graph; it is not reset to zero.
        expectLookAt({2, 0, 0});
    }
}

TEST_F(JVRHeadlookControllerTest, TheHeadlookDirectionTurnsPastThirtyDegrees)
{
    struct Case
    {
        float pan;
        int direction;
    };
    // The limits are not symmetrical: exactly -30 already counts as a turn (-1), while exactly 30
    // is still straight ahead (0).
    for (Case const c : {Case{-30.1f, -1}, Case{-30.0f, -1}, Case{-29.9f, 0}, Case{30.0f, 0}, Case{30.1f, 1}})
    {
        EXPECT_EQ(JVRHeadlookController::directionOf(c.pan), c.direction) << c.pan;
    }
}

TEST_F(JVRHeadlookControllerTest, EachSpeciesGetsItsTwistAndAnAnimalWithoutItsRecordNone)
{
    struct Case
    {
        char const* name;
        bool twist;
        float panLimit;
    };
    unsigned int guid = 10;
    for (Case const c : {Case{"Tiger", true, 175.0f}, Case{"Zebra1", false, 0}, Case{"Zebra3", false, 0},
                         Case{"Giraffe1", false, 0}, Case{"Tapir", true, 135.0f}})
    {
        IZKEntity& entity = animal(guid++, c.name, newMap(), &mGraph);
        std::unique_ptr<ZKHavokHeadLookTwist> const twist(
            JVRHavokHeadLookTwistFactory().create(ZKEntityHandle(&entity, &mManager)));
        ASSERT_EQ(twist != nullptr, c.twist) << c.name;
        if (twist)
        {
            // Both angles lie far outside the range, so the clamp returns the limits themselves:
            // for the tiger 500 becomes 175 and -500 becomes -60.
            float angles[2] = {500.0f, -500.0f};
            twist->clampTwist(angles);
            EXPECT_FLOAT_EQ(angles[0], c.panLimit) << c.name;
            EXPECT_FLOAT_EQ(angles[1], -60.0f) << c.name;
        }
    }
    // The loop used guids 10 to 14, so this animal gets 15. Its empty map holds no head-look
    // record, and the factory must answer with null and one report.
    IZKEntity& bare = animal(guid, "Bare", newMap(), &mGraph);
    EXPECT_EQ(controller(bare), nullptr);
    EXPECT_EQ(mErrors.reports, std::vector<std::string>{"AI Bare: no head-look without its \"HeadlookInfo\""});
}
} // namespace
