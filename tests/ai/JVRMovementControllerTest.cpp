// An animal's movement over a real navigation graph: it starts a move to the target in its slot,
// follows the route's steering point, reports progress, slows down to dock, notices being stuck
// and steers only around animals it still perceives.
#include "MovementTestSupport.h"
#include "ai/JVRMovementController.h"
#include "ai/JVRMovementControllerFactory.h"
#include "core/message/ZKUMsgGamePhysics.h"
#include "navigation/ZKNavShape.h"

#include <gtest/gtest.h>

namespace
{
// Runs the movement controller frame by frame and reads its effects in three places: the floats,
// bools and events it gives the graph, the flags in the animal's table, and the messages on the
// bus. A test places a target, names its type on the animal's movement record and advances frames.
// Plain moves plan their own route over the floor, while the jump, teleport, water and climb tests
// lay a route by hand before the first frame. A transition started that way ends by a message to
// the animal or by its time running out.
class JVRMovementControllerTest : public MovementTest
{
protected:
    // Moves are planned over this floor, so it is built before a test's body makes its first
    // controller.
    JVRMovementControllerTest() { buildFloor(); }

    // The factory is gone when this returns while the controller lives on with the caller, so the
    // controller must not depend on it.
    std::unique_ptr<JVRMovementController> controller(IZKEntity& animal)
    {
        JVRMovementControllerFactory factory(mClock, mNav, mGUIDs, mErrors, &reports);
        ZKEntityHandle handle(&animal, &mManager);
        IJVRAISubControllerFactory::Args const args{mBus, handle, tableOf(animal), perceptionOf(animal), nullptr};
        return std::unique_ptr<JVRMovementController>(
            static_cast<JVRMovementController*>(factory.createController(args)));
    }
    static bool boolOf(IZKEntity& animal, ZKPropertyKey const& key)
    {
        // A missing property reads as false, so a false result does not show that the controller
        // wrote the flag. The cast picks the const access to the table.
        return static_cast<IZKPropertyMap const&>(tableOf(animal)).getBool(key, false);
    }
    static float floatOf(IZKEntity& animal, ZKPropertyKey const& key)
    {
        // The default of -1 lies outside the values the tests expect, so a real 0 can be told from
        // a property that was never written.
        return static_cast<IZKPropertyMap const&>(tableOf(animal)).getFloat(key, -1.0f);
    }
    // A route laid by hand from the circle at the origin over a bridge of the kind to a circle
    // holding end, where the animal's food stands.
    void layRoute(JVRMovementController& movement, eNavRepBridgeType type, ZKUVector3 const& end,
                  eNavShapeRelation relation = kNavRelationForward)
    {
        // This is the planner's own route, changed in place. It has to be laid after the
        // controller is made and before the frame that is to follow it.
        ZKNavRouteSnapShot& route = movement.getPlanner().getRoute();
        ZKNavShape* const shapes[] = {shape({0, 0, 0}), shape(end)};
        for (ZKNavShape* const each : shapes)
        {
            route.addShape(each, kNavShapeLand);
        }
        // No search has run for this route, so its state and its exit are set here by hand.
        route.setRouteState(kNavRouteFollow);
        route.setExitPos(end);
        mBridges.push_back(std::make_unique<ZKNavRepBridge>());
        // Taken backwards, the bridge is laid from its end.
        bool const forward = relation == kNavRelationForward;
        // With end at (4, 0, 0), a forward bridge runs from the origin to (4, 0, 0) and a backward
        // one from (4, 0, 0) to the origin. The shapes keep their order, so the animal travels
        // from the origin to end in both cases.
        mBridges.back()->updateBridge(type, shapes[0], shapes[1], forward ? ZKUVector3() : end,
                                      forward ? end : ZKUVector3(), false);
        mBridges.back()->mAvailable = false;
        route.addBridgeToRoute(mBridges.back().get(), relation, 1);
    }
    ZKNavShape* shape(ZKUVector3 const& centre)
    {
        // The shape's number is the count before it is added, so the first gets 0 and the second
        // 1. The radius is 1.
        mShapes.push_back(std::make_unique<ZKNavShape>(centre, 1.0f, ZKEntityHandle(), ZKEntityHandle(),
                                                       kNavShapeLand, static_cast<int>(mShapes.size())));
        mShapes.back()->mInteractable = true;
        return mShapes.back().get();
    }

    // The route is handed bare pointers to these shapes and to the bridges below. Each object is
    // allocated on its own, so its address holds when the vector grows, and the fixture keeps them
    // until after the test's controllers are gone.
    std::vector<std::unique_ptr<ZKNavShape>> mShapes;
    std::vector<std::unique_ptr<ZKNavRepBridge>> mBridges;
};

// The messages that start and end a transition, as the animal hears them.
class MovementTransitionLog : public ZKUListener
{
public:
    MovementTransitionLog(IZKUMessageHandler& bus, unsigned int animal) : ZKUListener(bus)
    {
        // Only messages sent to this animal's guid are heard. The log must be made before the
        // frame that starts the transition, or it would miss the opening message.
        for (unsigned int const type : {ZKAMsg::DisableAllBehaviorEvents, ZKAMsg::EnableAllBehaviorEvents,
                                        ZKAMsg::ReactionComplete, ZKAMsg::ClearReactionCompleteEvent})
        {
            bus.subscribeToTargetedMessage(animal, type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        // Messages are kept as names in the order they arrive, with repeats, so a test can compare
        // the whole sequence.
        lines.emplace_back(ZKUMessageTypeManager::getMessageTypeManager()
                               ->findNameById(message.getTypeId())
                               .getStr()
                               .c_str());
    }
    std::vector<std::string> lines;
};

// Counts the "CollisionOn" requests the animal gets.
class MovementCollisionLog : public ZKUListener
{
public:
    MovementCollisionLog(IZKUMessageHandler& bus, unsigned int animal) : ZKUListener(bus)
    {
        bus.subscribeToTargetedMessage(animal, ZKUMsg::GamePhysics, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast holds because this listener subscribes to that one message type only. The
        // comparison adds 1 for "CollisionOn" and 0 for any other physics command.
        collisionsOn += static_cast<ZKUMsgGamePhysics const&>(message).getCommand() == ZKStringToken("CollisionOn");
    }
    int collisionsOn = 0;
};

TEST_F(JVRMovementControllerTest, TheFirstFrameWithATargetStartsAMoveAlongTheRoute)
{
    IZKEntity& animal = movingAnimal({0, 0, 0});
    place(animal, ePerceptionInfo_Food, 2, "FoodBowl", {10.5f, 0, 0});
    auto const movement = controller(animal);
    frames(*movement, 1);
    EXPECT_TRUE(mGraph.bools.at("EnergyModifierEnable"));
    // No target yet: nothing moves.
    EXPECT_FALSE(movement->isMoving());
    // The bowl has been perceived since it was placed; naming its type as the move target is what
    // sets the animal off.
    movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
    movementOf(animal)->setMoveMode(ZKMovementModeTypes::kAdvance);
    frames(*movement, 1);
    ASSERT_TRUE(movement->isMoving());
    // The number of shapes depends on how the floor is built, so it is read from the route and
    // then used in the expected report.
    int const shapes = movement->getPlanner().getRoute().getRouteLength();
    EXPECT_GE(shapes, 1);
    EXPECT_EQ(reports.lines, std::vector<std::string>{"AI Animal: moving to FoodBowl (route " + std::to_string(shapes) +
                                                      " shapes)"});
    EXPECT_TRUE(boolOf(animal, kCurrentlyMovingToken));
    EXPECT_FALSE(boolOf(animal, kPathCompleteToken));
    // The graph walks toward the route's current point ahead, on the ground plane.
    EXPECT_GT(mGraph.floats.at("TargetX"), 0.0f);
    EXPECT_LE(mGraph.floats.at("TargetX"), 10.5f);
    EXPECT_EQ(mGraph.floats.at("TargetY"), 0.0f);
    // Frames later, with the same target, the move is not restarted and not reported again.
    frames(*movement, 30);
    EXPECT_EQ(reports.lines.size(), 1u);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(JVRMovementControllerTest, PathCompletionIsIgnoredInAQuickReaction)
{
    IZKEntity& animal = movingAnimal({9.0f, 0, 0});
    place(animal, ePerceptionInfo_Food, 2, "FoodBowl", {10.5f, 0, 0});
    movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
    auto const movement = controller(animal);
    frames(*movement, 1);
    // The animal starts 1.5 m from the bowl, so its route is at the end after one frame. Both
    // completion messages below meet that same state, and the reaction flag alone decides between
    // them.
    ASSERT_TRUE(movement->getPlanner().getRoute().isAtEnd());
    tableOf(animal).setProperty(kInQuickReactionToken, true, kAllocBucketGeneral);
    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::PathComplete));
    EXPECT_FALSE(boolOf(animal, kPathCompleteToken));
    tableOf(animal).setProperty(kInQuickReactionToken, false, kAllocBucketGeneral);
    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::PathComplete));
    EXPECT_TRUE(boolOf(animal, kPathCompleteToken));
    // Only the accepted completion reports an arrival.
    EXPECT_EQ(reports.lines.back(), "AI Animal: arrived FoodBowl");
}

TEST_F(JVRMovementControllerTest, ProgressIsTheHeadsShareOfTheWayAndZeroForAMoveWithNoWay)
{
    IZKEntity& animal = movingAnimal({0, 0, 0});
    place(animal, ePerceptionInfo_Food, 2, "FoodBowl", {10.5f, 0, 0});
    // Progress is measured from this point, so moving it changes the length of the whole way.
    IZKEntity& start = place(animal, ePerceptionInfo_LocomotionStartPoint, 3, "Start", {0, 0, 0});
    movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
    auto const movement = controller(animal);
    struct Case
    {
        ZKUVector3 start;
        ZKUVector3 head;
        // The share still ahead, not the share covered: with the head at 5.25 on a way of 10.5 it
        // is 5.25 / 10.5 = 0.5, and with the head at the bowl it is 0.
        float percent;
    };
    // A start on the target (or nearer than 0.0055) would divide by zero.
    for (Case const c : {Case{{0, 0, 0}, {5.25f, 0, 0}, 0.5f}, Case{{0, 0, 0}, {10.5f, 0, 0}, 0.0f},
                         Case{{10.5f, 0, 0}, {5, 0, 0}, 0.0f}, Case{{10.5f, 0, 0.005f}, {5, 0, 0}, 0.0f}})
    {
        // One controller goes through all the cases. The start is moved and the head is placed
        // anew before each frame, and the share must follow at once.
        start.setWorldTranslation(c.start);
        mGraph.headPosition = c.head;
        frames(*movement, 1);
        EXPECT_FLOAT_EQ(floatOf(animal, kPercentDistToTargetToken), c.percent) << c.start.x << " " << c.head.x;
    }
}

TEST_F(JVRMovementControllerTest, DockingSlowsDownBelowFiveMetresAndIsReadyWithinItsRange)
{
    // Dock distance 1 x scale 1, no object distance: ready within 1.5.
    struct Case
    {
        float distance;
        int goSlow;
        bool ready;
    };
    // Each case takes two new guids, one for the animal and one for its bowl, so nothing from an
    // earlier case is found again.
    unsigned int guid = 10;
    // Both edges are tested: exactly 5.0 does not slow down yet, while exactly 1.5 already counts
    // as ready. At 4.9 the animal slows down without being ready.
    for (Case const c : {Case{6.0f, 0, false}, Case{5.0f, 0, false}, Case{4.9f, 1, false}, Case{1.5f, 1, true},
                         Case{1.0f, 1, true}})
    {
        // The bowl stays at 10.5 and the animal is set back from it by the distance under test,
        // for example at 5.6 for 4.9.
        IZKEntity& animal = movingAnimal({10.5f - c.distance, 0, 0}, guid);
        place(animal, ePerceptionInfo_Food, guid + 1, "FoodBowl", {10.5f, 0, 0});
        guid += 2;
        movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
        movementOf(animal)->setMoveMode(ZKMovementModeTypes::kDockWithOffsetAlignToMoveTarget);
        auto movement = controller(animal);
        frames(*movement, 1);
        EXPECT_EQ(mGraph.count("GoSlow"), c.goSlow) << c.distance;
        EXPECT_EQ(boolOf(animal, kReadyToDockToken), c.ready) << c.distance;
        if (c.ready)
        {
            // The squared range, as the distance is compared squared.
            EXPECT_FLOAT_EQ(floatOf(animal, kCurrentObjectDockDistanceToken), 1.5f * 1.5f);
            // The bowl's 10.5 less the dock distance of 1, the same for both ready distances, so
            // it does not depend on where the animal stands.
            EXPECT_FLOAT_EQ(mGraph.floats.at("TransitionEffectPositionX"), 9.5f);
        }
        // The graph is shared by all the cases. The controller goes first, then the graph's events
        // and flags are emptied, so the next case counts from nothing.
        movement.reset();
        mGraph.events.clear();
        mGraph.bools.clear();
    }
}

TEST_F(JVRMovementControllerTest, AnAnimalStuckForMoreThanItsLimitAlignsAndReroutesOnce)
{
    IZKEntity& animal = movingAnimal({0, 0, 0});
    place(animal, ePerceptionInfo_Food, 2, "FoodBowl", {10.5f, 0, 0});
    movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
    auto const movement = controller(animal);
    // Frames of 0.1 s in place; a paused frame starts the count again.
    frames(*movement, 40);
    // The 4 s before the pause and the 4.5 s after it would make 8.5 s together. No event after
    // the second stretch shows that the pause set the count back.
    mClock.delta = 0.0f;
    frames(*movement, 1);
    mClock.delta = 0.1f;
    frames(*movement, 45);
    EXPECT_EQ(mGraph.count("AlignMove"), 0);
    // Now 4.5 + 1.5 = 6 s have passed without a break, which is over the limit.
    frames(*movement, 15);
    EXPECT_EQ(mGraph.count("AlignMove"), 1);
    EXPECT_TRUE(movement->isAligning());
    // Aligning, no stuck time adds up; once the graph goes back to walking it starts from zero.
    frames(*movement, 100);
    EXPECT_EQ(mGraph.count("AlignMove"), 1);
    // From here the count runs anew: 5 s do not reach the limit, another second does. The 10 s
    // spent aligning add nothing.
    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::GoBackLocomotionTriggered));
    frames(*movement, 50);
    EXPECT_EQ(mGraph.count("AlignMove"), 1);
    frames(*movement, 10);
    EXPECT_EQ(mGraph.count("AlignMove"), 2);
    EXPECT_EQ(reports.lines.size(), 1u) << "the rerouted move goes to the same target";
}

TEST_F(JVRMovementControllerTest, OnlyAnimalsStillPerceivedBendTheWay)
{
    IZKEntity& animal = movingAnimal({0, 0, 0});
    // How far the way bends also rests on the animal's own size, so the radius is set before the
    // controller is made.
    animal.setProperty(kStandRadiusToken, 0.5f, kAllocBucketGeneral);
    place(animal, ePerceptionInfo_Food, 2, "FoodBowl", {10.5f, 0, 0});
    movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
    auto const movement = controller(animal);
    frames(*movement, 1);
    // The undisturbed steering point, kept to compare with the bent one and with the way once the
    // other animal is gone.
    std::pair const straight{mGraph.floats.at("TargetX"), mGraph.floats.at("TargetZ")};
    // Another animal whose front is just ahead, a little to the left.
    IZKEntity& other = spawn(3, "Other");
    other.setWorldTranslation({1.2f, 0, -0.7f});
    ZKPerceptionInfo record(ZKEntityHandle(&other, &mManager), nullptr, mTime);
    // The movement record gets a bare pointer to a local object, so it must be taken out again
    // before this test ends.
    movementOf(animal)->addAnimalInfo(&record);
    frames(*movement, 1);
    EXPECT_EQ(movement->getPackFrontPoints().size(), 1u);
    EXPECT_NE((std::pair{mGraph.floats.at("TargetX"), mGraph.floats.at("TargetZ")}), straight);
    movementOf(animal)->removeAnimalInfo(&record);
    frames(*movement, 1);
    EXPECT_TRUE(movement->getPackFrontPoints().empty());
    // The comparison is exact: the animal has not moved, so without the other one the same
    // steering point must come out.
    EXPECT_EQ((std::pair{mGraph.floats.at("TargetX"), mGraph.floats.at("TargetZ")}), straight);
}

TEST_F(JVRMovementControllerTest, AnAnimalWithoutItsRecordsGetsNoMovementAndADeletedOneNoCalls)
{
    // The empty map has none of the records a movement needs. The factory returns null and reports
    // once, naming the missing component.
    IZKEntity& bare = animal(5, "Bare", newMap(), nullptr);
    JVRMovementControllerFactory factory(mClock, mNav, mGUIDs, mErrors, &reports);
    ZKEntityHandle handle(&bare, &mManager);
    EXPECT_EQ(factory.createController({mBus, handle, tableOf(bare), perceptionOf(bare), nullptr}), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_EQ(mErrors.reports[0], "AI Bare: no movement without its \"BehaviorComponent\"");

    IZKEntity& animal = movingAnimal({0, 0, 0});
    place(animal, ePerceptionInfo_Food, 2, "FoodBowl", {10.5f, 0, 0});
    movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
    auto const movement = controller(animal);
    frames(*movement, 3);
    mManager.destroyEntity(&animal);
    // The deletion is carried through here, while the controller still exists and will be run
    // again.
    mManager.update();
    // Clearing the floats makes any later write show up; the frames after the deletion must
    // neither steer nor add an error report.
    mGraph.floats.clear();
    frames(*movement, 3);
    EXPECT_FALSE(mGraph.floats.contains("TargetX"));
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

TEST_F(JVRMovementControllerTest, JumpsAreChosenByTheirHeightAndCollisionsComeBackOnceAfterwards)
{
    struct Case
    {
        float endHeight;
        bool targeted;
        char const* event;
    };
    unsigned int guid = 10;
    // The height is that of the landing over the take-off at 0. A step of 1 up or down picks the
    // matching jump, and 0.1 either way counts as level. Targeted jumping changes the names of the
    // up and down events.
    for (Case const c : {Case{1.0f, false, "JumpUp"}, Case{-1.0f, false, "JumpDown"}, Case{0.1f, false, "JumpOver"},
                         Case{-0.1f, false, "JumpOver"}, Case{1.0f, true, "PreciseJumpUp"},
                         Case{-1.0f, true, "PreciseJumpDown"}})
    {
        IZKEntity& animal = movingAnimal({0, 0, 0}, guid);
        animal.setProperty(kUseTargetedJumpingToken, c.targeted, kAllocBucketGeneral);
        ZKUVector3 const end(4, c.endHeight, 0);
        place(animal, ePerceptionInfo_Food, guid + 1, "FoodBowl", end);
        movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
        // The log listens from before the first frame, so a collision request during the jump
        // itself would be counted too.
        MovementCollisionLog collisions(mBus, guid);
        auto movement = controller(animal);
        // Laid before any frame runs, so the first frame already stands at the jump.
        layRoute(*movement, kNavBridgeJump, end);
        frames(*movement, 1);
        EXPECT_EQ(mGraph.events, std::vector<std::string>{c.event}) << c.endHeight << " " << c.targeted;
        // It takes off facing its landing.
        ASSERT_EQ(mGraph.snapDirections.size(), 1u);
        // The landing is at x = 4 with a height of up to 1. A direction that included the height
        // would have x = 4 / sqrt(17), about 0.97, and fail here, so the facing is level.
        EXPECT_NEAR(mGraph.snapDirections.front().x, 1.0f, 1e-3f);
        EXPECT_TRUE(movement->isInTransition());
        EXPECT_TRUE(boolOf(animal, kInTransitionToken));
        // The landing ends the jump; collisions come back 0.2 s later, once.
        mBus.dispatchTargetedMessage(guid, ZKUMessage(ZKAMsg::TransitionStand));
        EXPECT_FALSE(boolOf(animal, kInTransitionToken));
        EXPECT_EQ(mGraph.count("GoBackLocomotion"), 1);
        // One frame is 0.1 s, half of the delay, so collisions must still be off.
        frames(*movement, 1);
        EXPECT_EQ(collisions.collisionsOn, 0);
        // Another 1.5 s is far more than the delay, which shows that the request is not repeated.
        frames(*movement, 15);
        EXPECT_EQ(collisions.collisionsOn, 1);
        guid += 2;
        movement.reset();
        mGraph.events.clear();
        mGraph.snapDirections.clear();
    }
}

TEST_F(JVRMovementControllerTest, ATeleportWaitsThenMovesTheAnimalHalfASecondLater)
{
    IZKEntity& animal = movingAnimal({0, 0, 0});
    ZKUVector3 const end(4, 0, 0);
    place(animal, ePerceptionInfo_Food, 2, "FoodBowl", end);
    movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
    // The sound log has to exist before the first frame, since the start sound is sent in that
    // frame.
    InnerStateLog sounds(mBus, 1);
    auto const movement = controller(animal);
    layRoute(*movement, kNavBridgeTeleport, end);
    frames(*movement, 1);
    EXPECT_EQ(mGraph.events, std::vector<std::string>{"Wait"});
    EXPECT_EQ(sounds.lines, std::vector<std::string>{"PlaySoundFromEntity Play_Teleport_Start"});
    // At most 0.4 s have passed after four frames, so the animal still stands at the origin.
    frames(*movement, 3);
    EXPECT_EQ(animal.getWorldTranslation(), ZKUVector3(0, 0, 0));
    // Seven frames reach past the half second. The animal is now at the exit, with the end sound
    // played and the graph back to walking.
    frames(*movement, 3);
    EXPECT_EQ(animal.getWorldTranslation(), end);
    EXPECT_TRUE(animal.getBool(kJustTeleportedToken, false));
    EXPECT_EQ(mGraph.events, (std::vector<std::string>{"Wait", "GoBackLocomotion"}));
    EXPECT_EQ(sounds.lines, (std::vector<std::string>{"PlaySoundFromEntity Play_Teleport_Start",
                                                      "PlaySoundFromEntity Play_Teleport_End"}));
}

TEST_F(JVRMovementControllerTest, DynamicDockingTakesADockWithinTenTurnRadiiButNotInTheFrameAMoveStarts)
{
    // The last turn radius is 0.5: docks within 5 are in reach.
    struct Case
    {
        float distance;
        bool docks;
    };
    unsigned int guid = 10;
    for (Case const c : {Case{4.9f, true}, Case{5.1f, false}})
    {
        IZKEntity& animal = movingAnimal({2, 0, 0}, guid);
        // The switch for dynamic docking sits in the animal's table, not on the entity.
        tableOf(animal).setProperty(kTempDynamicDockingEnabledToken, true, kAllocBucketGeneral);
        place(animal, ePerceptionInfo_Food, guid + 1, "FoodBowl", {2 + c.distance, 0, 0});
        // The mat lies at the same point as the bowl but in the alignment slot, so the place comes
        // from the one and the direction from the other.
        place(animal, ePerceptionInfo_Toy, guid + 2, "Mat", {2 + c.distance, 0, 0});
        movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
        movementOf(animal)->setAlignmentTargetType(ePerceptionInfo_Toy);
        movementOf(animal)->setMoveMode(ZKMovementModeTypes::kDockOrientAsAlignTarget);
        auto movement = controller(animal);
        // The frame that starts the move must not dock, even at 4.9 where the dock is within
        // reach.
        frames(*movement, 1);
        EXPECT_FALSE(mGraph.floats.contains("DockSplineTargetX")) << c.distance;
        // With the move under way, the reach decides: 10 * 0.5 = 5, so 4.9 docks and 5.1 does not.
        frames(*movement, 1);
        EXPECT_EQ(mGraph.floats.contains("DockSplineTargetX"), c.docks) << c.distance;
        EXPECT_EQ(mGraph.count("GoBackLocomotion"), c.docks ? 1 : 0) << c.distance;
        if (c.docks)
        {
            EXPECT_FLOAT_EQ(mGraph.floats.at("DockSplineTargetX"), 2 + c.distance);
            // The way to the dock runs along x, while the direction is along z, so the animal is
            // not simply docked the way it arrives.
            EXPECT_FLOAT_EQ(mGraph.floats.at("DockSplineDirectionZ"), 1.0f);
        }
        // Three guids per case: the animal, its bowl and its mat.
        guid += 3;
        movement.reset();
        mGraph.events.clear();
        mGraph.floats.clear();
    }
}

TEST_F(JVRMovementControllerTest, EmergeAndDiveHoldTheirTransitionUntilAStandASwimOrTwoSeconds)
{
    using Lines = std::vector<std::string>;
    Lines const started{"DisableAllBehaviorEvents"};
    // Success and timeout both let behaviours run again; they differ in the last message, which
    // completes the reaction or clears it.
    Lines const succeeded{"DisableAllBehaviorEvents", "EnableAllBehaviorEvents", "ReactionComplete"};
    Lines const timedOut{"DisableAllBehaviorEvents", "EnableAllBehaviorEvents", "ClearReactionCompleteEvent"};
    struct Case
    {
        eNavShapeRelation relation;
        unsigned int end;
        char const* event;
        float effectY, targetY;
    };
    // The emerge starts, the dive ends, "diveDepth" (0.5) under the bridge; 0 ends by timeout.
    unsigned int guid = 10;
    for (Case const c : {Case{kNavRelationForward, ZKAMsg::TransitionSwim, "Dive", 0.0f, -0.5f},
                         Case{kNavRelationBackward, ZKAMsg::TransitionStand, "Emerge", -0.5f, 0.0f},
                         Case{kNavRelationForward, 0, "Dive", 0.0f, -0.5f},
                         Case{kNavRelationBackward, 0, "Emerge", -0.5f, 0.0f}})
    {
        SCOPED_TRACE(std::string(c.event) + (c.end == 0 ? " timing out" : ""));
        IZKEntity& animal = movingAnimal({0, 0, 0}, guid);
        // The depth is put in the table before the controller and its first frame. The emerge and
        // dive positions are offset by it: 0 - 0.5 = -0.5.
        tableOf(animal).setProperty(kdiveDepthToken, 0.5f, kAllocBucketGeneral);
        ZKUVector3 const end(4, 0, 0);
        place(animal, ePerceptionInfo_Food, guid + 1, "FoodBowl", end);
        movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
        MovementTransitionLog log(mBus, guid);
        auto movement = controller(animal);
        // The relation alone chooses the transition: the water bridge taken forward is a dive,
        // taken backward an emerge.
        layRoute(*movement, kNavBridgeWater, end, c.relation);
        frames(*movement, 1);
        EXPECT_EQ(mGraph.events, Lines{c.event});
        EXPECT_FLOAT_EQ(mGraph.floats.at("TransitionEffectPositionY"), c.effectY);
        EXPECT_FLOAT_EQ(mGraph.floats.at("TransitionTargetY"), c.targetY);
        EXPECT_EQ(log.lines, started);
        // The route leaves the segment; the transition stays.
        movement->getPlanner().getRoute().terminateRoute();
        // These 19 frames follow the one that started the transition, so 1.9 s have passed. The
        // ended route must not cut it short.
        frames(*movement, 19);
        EXPECT_TRUE(movement->isInTransition()) << "held after 1.9 s";
        EXPECT_TRUE(boolOf(animal, kInTransitionToken));
        if (c.end != 0)
        {
            // The dive ends with the swim message and the emerge with the stand message, well
            // before the timeout would act.
            mBus.dispatchTargetedMessage(guid, ZKUMessage(c.end));
            EXPECT_EQ(log.lines, succeeded);
        }
        else
        {
            // Two more frames make 2.1 s, past the limit of two seconds.
            frames(*movement, 2);
            EXPECT_EQ(log.lines, timedOut);
        }
        EXPECT_FALSE(movement->isInTransition());
        EXPECT_FALSE(boolOf(animal, kInTransitionToken));
        guid += 2;
        movement.reset();
        mGraph.events.clear();
        mGraph.floats.clear();
    }
}

TEST_F(JVRMovementControllerTest, AClimbStopsThePlannerUntilItsExitAFallOrFortyFiveSeconds)
{
    using Lines = std::vector<std::string>;
    struct Case
    {
        unsigned int end;
        Lines events;
        Lines messages;
    };
    unsigned int guid = 10;
    // The fall sends the enable message twice and adds its own graph event, while the exit and the
    // timeout send it once. The whole lists are compared, so a missing or extra message fails the
    // case.
    for (Case const& c :
         {Case{ZKAMsg::ExitClimbingMode,
               {"InitiateClimb"},
               {"DisableAllBehaviorEvents", "EnableAllBehaviorEvents", "ReactionComplete"}},
          Case{ZKAMsg::TriggerFallFromClimb,
               {"InitiateClimb", "JVR_TransitionFall"},
               {"DisableAllBehaviorEvents", "EnableAllBehaviorEvents", "EnableAllBehaviorEvents",
                "ClearReactionCompleteEvent"}},
          Case{0,
               {"InitiateClimb"},
               {"DisableAllBehaviorEvents", "EnableAllBehaviorEvents", "ClearReactionCompleteEvent"}}})
    {
        SCOPED_TRACE(c.events.back() + " " + std::to_string(c.end));
        IZKEntity& animal = movingAnimal({0, 0, 0}, guid);
        ZKUVector3 const end(4, 3, 0);
        place(animal, ePerceptionInfo_Food, guid + 1, "FoodBowl", end);
        movementOf(animal)->setMoveTargetType(ePerceptionInfo_Food);
        MovementTransitionLog log(mBus, guid);
        auto movement = controller(animal);
        layRoute(*movement, kNavBridgeClimb, end);
        frames(*movement, 1);
        ASSERT_TRUE(movement->isInTransition());
        EXPECT_TRUE(boolOf(animal, kInTransitionToken));
        // Read while the bridge is still the current one; the climbing path requested in the next
        // frame must end at this point.
        ZKUVector3 const climbTarget = movement->getPlanner().getRoute().getCurrentNavBridge().mAuxiliary;
        float const targetX = mGraph.floats.at("TargetX");
        // The next frame asks the graph for the climbing path once; no steering runs meanwhile.
        frames(*movement, 1);
        // A marker that steering would overwrite. It is still there five frames later, so the
        // planner is at rest during the climb.
        mGraph.floats["TargetX"] = -7.0f;
        frames(*movement, 5);
        EXPECT_FLOAT_EQ(mGraph.floats.at("TargetX"), -7.0f);
        // The steering point of the first frame was already the end of the bridge.
        EXPECT_FLOAT_EQ(targetX, movement->getPlanner().getRoute().getCurrentNavBridge().mEnd.x);
        // Six frames have run since the climb began, yet the reset and the path were each asked
        // for once.
        ASSERT_EQ(mGraph.climbResets.size(), 1u);
        EXPECT_EQ(mGraph.climbResets[0], (std::pair<std::string, float>{"BaseFrame", 7.5f}));
        ASSERT_EQ(mGraph.climbPaths.size(), 1u);
        EXPECT_EQ(mGraph.climbPaths[0].first, ZKUVector3(0, 0, 0));
        EXPECT_EQ(mGraph.climbPaths[0].second, climbTarget);
        if (c.end != 0)
        {
            mBus.dispatchTargetedMessage(guid, ZKUMessage(c.end));
        }
        else
        {
            // With the 1 + 5 frames above, 443 make 449 frames or 44.9 s since the start. Two more
            // reach 45.1 s and end the climb.
            frames(*movement, 443);
            EXPECT_TRUE(movement->isInTransition()) << "climbing for 44.9 s";
            frames(*movement, 2);
        }
        EXPECT_FALSE(movement->isInTransition());
        EXPECT_EQ(mGraph.events, c.events);
        EXPECT_EQ(log.lines, c.messages);
        // A fall after the climb has ended does nothing.
        mBus.dispatchTargetedMessage(guid, ZKUMessage(ZKAMsg::TriggerFallFromClimb));
        EXPECT_EQ(mGraph.events, c.events);
        guid += 2;
        // The controller goes before the graph's records are emptied, and the climb lists are
        // cleared too, because the next case again expects exactly one entry in each.
        movement.reset();
        mGraph.events.clear();
        mGraph.floats.clear();
        mGraph.climbResets.clear();
        mGraph.climbPaths.clear();
    }
}
} // namespace
