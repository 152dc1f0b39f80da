/*
 * Exercises ZKClimbSurfaceModifier both as a bare node with its fields set by hand and inside the
 * graph read from AnimalClimb.xml, run frame by frame. Where a climb origin is given it is set
 * before the plan, because setPlan() turns the plan's points, which are relative to that origin,
 * into the waypoints. The climb then starts through startClimbing() or through the graph's
 * activation. In the graph run each frame's placement goes back into the character, so the node's
 * own output carries the animal along the path.
 */
#include "animation/nodes/ZKClimbSurfaceModifier.h"
#include "NodesTestCharacter.h"
#include "NodesTestClip.h"
#include "animation/nodes/ZKBSplineUtils.h"
#include "animation/nodes/ZKCollectAndSampleUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbModifierGenerator.h"
#include "physkit/hkError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The caller owns the returned graph and lets go of it with removeReference(). A fixture that
// can't be opened is not noticed here: the text is then empty, so callers check the result against
// null before using it.
hkbBehaviorGraph* ZKClimbTestRead()
{
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/AnimalClimb.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ZKGraphNodeClasses::registerClasses();
    // str() returns a copy by value; holding it in a variable keeps data() and size() on one
    // buffer that lives until the read is over.
    std::string const s = text.str();
    return hkbBehaviorGraphReader::read(s.data(), s.size(), "AnimalClimb.xml");
}

// Registers its own address as the handler's context, so an instance has to stay where it was
// built, and the destructor of a copy would take the handler away early.
struct ZKClimbTestReports
{
    ZKClimbTestReports() { hkError::setHandler(&ZKClimbTestReports::collect, this); }
    // Without this, later reports would be pushed into a destroyed vector.
    ~ZKClimbTestReports() { hkError::setHandler(nullptr, nullptr); }
    static void collect(void* context, int id, char const* message)
    {
        static_cast<void>(message);
        static_cast<ZKClimbTestReports*>(context)->ids.push_back(id);
    }
    std::vector<int> ids;
};
} // namespace

// Follows one plan from its points to the control points of the spline, then starts the same plan
// again with the target below the start.
TEST(ZKClimbSurfaceModifierTest, ThePlanSetsTheCylinderAndThePathThroughItsWaypoints)
{
    // The expected radii follow the points' horizontal distances from the y axis. In the second
    // case 1 and 2 average to 1.5, with the point at 0.05 left out; in the first both points lie
    // at 0.05 and the radius is 0.5.
    struct Case
    {
        std::vector<hkVector4> points;
        hkReal radius;
    } const cases[] = {
        {{{0.05f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.05f, 0.0f}}, 0.5f},
        {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.05f, 0.0f}, {0.0f, 2.0f, 2.0f, 0.0f}}, 1.5f},
    };
    for (Case const& c : cases)
        EXPECT_FLOAT_EQ(ZKClimbSurfaceModifier::calculateImplicitRadius(c.points), c.radius);

    ZKClimbSurfaceModifier climb;
    climb.m_climbOrigin = {3.0f, 1.0f, 0.0f, 0.0f};
    climb.m_climbTarget = {3.0f, 1.0f, 0.0f, 0.0f};
    climb.setPlan({{0.0f, 0.0f, -0.5f, 0.0f}, {0.0f, 2.0f, -0.5f, 0.0f}});
    ASSERT_TRUE(climb.m_validPlan);
    EXPECT_FLOAT_EQ(climb.m_climbRadius, 0.5f);
    ASSERT_EQ(climb.m_wayPoints3D.size(), 2u);
    // The origin's height of 1 plus the plan point's 2.
    EXPECT_FLOAT_EQ(climb.m_wayPoints3D[1].y, 3.0f);
    climb.startClimbing({3.0f, 1.0f, -0.5f, 0.0f});
    EXPECT_EQ(climb.m_climbState, ZKClimbSurfaceModifier::CM_MODE_CLIMBING);
    EXPECT_EQ(climb.m_climbDirection, 1.0f) << "a target at the start's height climbs up";
    // The start, both waypoints and the last one again.
    ASSERT_EQ(climb.getSpline()->getNumControlPoints(), 4);
    hkVector4 third;
    hkVector4 fourth;
    climb.getSpline()->getControlPoint(2, third);
    climb.getSpline()->getControlPoint(3, fourth);
    EXPECT_FLOAT_EQ(third.y, fourth.y);
    EXPECT_FLOAT_EQ(fourth.y, 3.0f);

    // The target is now at 0, under the start's height of 1, so the direction turns to -1. The
    // plan set above still stands and needs no second setPlan().
    climb.m_climbTarget.y = 0.0f;
    climb.startClimbing({3.0f, 1.0f, -0.5f, 0.0f});
    EXPECT_EQ(climb.m_climbDirection, -1.0f);
}

// Both plan points lie 0.5 from the axis, which gives the radius that the sampled points below are
// built with.
TEST(ZKClimbSurfaceModifierTest, PointsOnTheCylinderMapToTheirCoordinatesAndBackAtAnyOriginHeight)
{
    ZKClimbSurfaceModifier climb;
    climb.m_climbOrigin = {1.0f, 2.0f, -1.0f, 0.0f};
    climb.setPlan({{0.0f, 0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}});
    ASSERT_FLOAT_EQ(climb.m_climbRadius, 0.5f);
    for (hkReal const degrees : {0.0f, 45.0f, -60.0f, 120.0f, -170.0f})
    {
        hkReal const a = degrees * 0.0174533f;
        // The angle runs from +z towards +x around the origin's axis: 45 degrees gives x = 1.354
        // and z = -0.646. The negative angles and those past 90 degrees take the mapping through
        // all four quadrants.
        hkVector4 const point{1.0f + 0.5f * std::sin(a), 2.7f, -1.0f + 0.5f * std::cos(a), 0.0f};
        hkVector4 uv;
        hkVector4 back;
        climb.mapXYZtoUV(point, uv);
        climb.mapUVtoXYZ(uv, back);
        EXPECT_NEAR(back.x, point.x, 2e-3f) << degrees;
        // The height is 0.7 above the origin's 2, so adding the origin's height once too often on
        // the way back would show here.
        EXPECT_NEAR(back.y, point.y, 1e-5f) << degrees << ": no second climb origin height";
        EXPECT_NEAR(back.z, point.z, 2e-3f) << degrees;
    }
}

TEST(ZKClimbSurfaceModifierTest, PlansOfFewerThanTwoPointsAndClimbsWithoutAPlanDoNothing)
{
    // Declared first and therefore destroyed last, so the handler outlives the node.
    ZKClimbTestReports reports;
    NodesTestCharacter character;
    ZKClimbSurfaceModifier climb;
    // A valid plan comes first, so that the false after the one-point plan shows the old plan
    // being dropped. It adds no report: the two ids expected below belong to the two refused
    // plans.
    climb.setPlan({{0.0f, 1.0f, 0.5f, 0.0f}, {0.0f, 2.0f, 0.5f, 0.0f}});
    ASSERT_TRUE(climb.m_validPlan);
    climb.setPlan({{0.0f, 1.0f, 0.5f, 0.0f}});
    EXPECT_FALSE(climb.m_validPlan) << "a refused plan leaves none";
    climb.setPlan({});
    EXPECT_FALSE(climb.m_validPlan);
    EXPECT_EQ(reports.ids, (std::vector<int>{ZKClimbSurfaceModifier::kPlanReportId,
                                             ZKClimbSurfaceModifier::kPlanReportId}));
    // Neither a direct start nor activation leaves the off state while no plan is valid.
    climb.startClimbing({0.0f, 0.0f, 0.0f, 0.0f});
    climb.activate(character.m_context);
    EXPECT_EQ(climb.m_climbState, ZKClimbSurfaceModifier::CM_MODE_OFF);
    hkbGeneratorOutput output = character.makeOutput();
    output.getWorldFromModel().m_translation = {0.0f, 0.0f, 0.3f, 0.0f};
    climb.modify(character.m_context, output);
    EXPECT_NEAR(output.getWorldFromModel().m_translation.z, 0.3f, 0.02f) << "root motion left to the clip";
}

TEST(ZKClimbSurfaceModifierTest, TheAnimalClimbsThePlanAtItsRootSpeedAndArrivesOnce)
{
    hkbBehaviorGraph* graph = ZKClimbTestRead();
    ASSERT_NE(graph, nullptr);
    // One metre a second of root motion.
    NodesTestClip clip(1.0f, 1.0f);
    // The casts rely on the fixture's shape: its root is a modifier generator that wraps the clip
    // and the climb node.
    auto* wrapper = static_cast<hkbModifierGenerator*>(graph->getRootGenerator());
    clip.bind(static_cast<hkbClipGenerator*>(wrapper->getGenerator()));
    auto* climb = static_cast<ZKClimbSurfaceModifier*>(wrapper->getModifier());
    hkInt32 const arrivedEvent = graph->getData().findEvent("ClimbArrived");
    NodesTestCharacter character;
    character.m_worldFromModel.m_translation = {0.0f, 0.0f, -0.5f, 0.0f};
    // A pole at the origin: straight up its near side, 2 m.
    IZKClimbSurface& surface = *climb;
    surface.setClimbOrigin({0.0f, 0.0f, 0.0f, 0.0f});
    surface.setClimbTarget({0.0f, 2.0f, 0.0f, 0.0f});
    // The plan has to be in place before activate(), as activation is what starts the climb here.
    surface.setPlan({{0.0f, 0.0f, -0.5f, 0.0f}, {0.0f, 2.0f, -0.5f, 0.0f}});
    ASSERT_TRUE(climb->m_validPlan);
    graph->activate(character.m_context);
    ASSERT_EQ(climb->m_climbState, ZKClimbSurfaceModifier::CM_MODE_CLIMBING);
    int arrived = 0;
    int frames = 0;
    hkVector4 top;
    hkReal const dt = 1.0f / 30.0f;
    // The bound of 150 frames is 5 s, well over the 2 s that the climb takes, so a climb that
    // never arrives ends in a failed expectation instead of an endless loop.
    for (; frames < 150 && arrived == 0; ++frames)
    {
        hkbEventQueue queue;
        graph->update(character.m_context, dt, queue);
        hkbGeneratorOutput output = character.makeOutput();
        graph->generate(character.m_context, output);
        // Carries the placement into the next frame; otherwise each frame would begin at the foot
        // of the pole again.
        character.m_worldFromModel = output.getWorldFromModel();
        // The end position is taken while the node is in its arrived state, because by the end of
        // the loop it is already off.
        if (climb->m_climbState == ZKClimbSurfaceModifier::CM_MODE_ARRIVED)
            top = character.m_worldFromModel.m_translation;
        for (hkbEvent e; queue.dequeue(e);)
            arrived += e.getId() == arrivedEvent;
        EXPECT_NEAR(climb->m_climbSpeed, 1.0f, 0.05f) << frames;
    }
    EXPECT_EQ(arrived, 1);
    // About two metres at a metre a second.
    EXPECT_NEAR(frames * dt, 2.0f, 0.25f);
    // Placed on the path's end, pressed onto the surface by a centimetre.
    EXPECT_NEAR(top.y, 2.0f, 0.02f);
    EXPECT_NEAR(top.z, -0.5f, 0.02f) << "on the cylinder";
    EXPECT_EQ(climb->m_climbState, ZKClimbSurfaceModifier::CM_MODE_OFF);
    EXPECT_FALSE(climb->m_validPlan);
    graph->deactivate(character.m_context);
    graph->removeReference();
}

// The vector passed in is the surface's normal: 90 degrees from up is an upright wall, 0 a floor
// and 180 a ceiling. The cases sit one degree either side of the limits at 70 and 110.
TEST(ZKClimbSurfaceModifierTest, OnlyWallsWithinTwentyDegreesOfVerticalAreClimbable)
{
    struct Case
    {
        hkReal degreesFromUp;
        bool climbable;
    } const cases[] = {{0.0f, false},  {180.0f, false}, {90.0f, true},  {71.0f, true},
                       {109.0f, true}, {69.0f, false},  {111.0f, false}};
    for (Case const& c : cases)
    {
        hkReal const a = c.degreesFromUp * 0.0174533f;
        EXPECT_EQ(ZKClimbSurfaceModifier::maxSlopeCheck({std::sin(a), std::cos(a), 0.0f, 0.0f}), c.climbable)
            << c.degreesFromUp;
    }
}

TEST(ZKClimbSurfaceModifierTest, TheComponentFindsTheGraphsClimbSurfaceNodeOrNone)
{
    hkbBehaviorGraph* graph = ZKClimbTestRead();
    ASSERT_NE(graph, nullptr);
    auto* const climbing = dynamic_cast<hkbModifierGenerator*>(graph->getRootGenerator());
    ASSERT_NE(climbing, nullptr);
    ZKClimbSurfaceModifier* found = nullptr;
    ZKCollectAndSampleUtils::collectClimbModifier(graph, &found);
    EXPECT_EQ(found, climbing->getModifier());
    // found still holds the node from the call before, so the null shows that the call clears its
    // output.
    ZKCollectAndSampleUtils::collectClimbModifier(nullptr, &found);
    EXPECT_EQ(found, nullptr) << "a null graph has none";

    // A graph of its clip alone has none.
    found = static_cast<ZKClimbSurfaceModifier*>(climbing->getModifier());
    // The clip generator becomes the root in place of its wrapper. climbing is not used after
    // this, since the graph may no longer hold it.
    graph->setRootGenerator(climbing->getGenerator());
    ZKCollectAndSampleUtils::collectClimbModifier(graph, &found);
    EXPECT_EQ(found, nullptr);
    graph->removeReference();
}
