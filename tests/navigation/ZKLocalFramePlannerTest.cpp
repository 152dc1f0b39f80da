/*
 * Checks path planning over a tree of local frames and the shortest-path table on its own. The
 * planner is set up with a body position and a frame root, generates a path between two world
 * points, and then is asked again and again for the active waypoint as the animal moves. The path
 * is stored relative to the body, while the waypoints handed out are in world space. Each of these
 * calls can move the planner on, so the order of calls within a test matters.
 */
#include "navigation/ZKLocalFramePlanner.h"
#include "navigation/ZKLocalFrameFactory.h"
#include "physkit/hkSimpleLocalFrame.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

// A frame tree built from (parent index, offset from the parent) rows; row 0 is the root.
class LocalFramePlannerTree
{
public:
    struct Row
    {
        // Must be lower than the row's own index, because the parent is looked up among the frames
        // already built. A negative value makes a frame without a parent.
        int parent;
        ZKUVector3 offset;
    };
    explicit LocalFramePlannerTree(std::vector<Row> const& rows)
    {
        for (Row const& row : rows)
        {
            auto* const frame = new hkSimpleLocalFrame();
            hkTransform transform;
            transform.setTranslation({row.offset.x, row.offset.y, row.offset.z, 0.0f});
            frame->setTransform(transform);
            frame->setName(("F" + std::to_string(frames.size())).c_str());
            if (row.parent >= 0)
            {
                frames[static_cast<std::size_t>(row.parent)]->addChildFrame(frame);
                // The parent keeps the child alive from here on, so the reference from creation is
                // dropped.
                frame->removeReference();
            }
            frames.push_back(frame);
        }
    }
    // Only the root's reference is still held here. Releasing it lets the whole tree go, so a
    // planner must not use the root after this.
    ~LocalFramePlannerTree() { frames.front()->removeReference(); }
    hkLocalFrame const* root() const { return frames.front(); }

    std::vector<hkSimpleLocalFrame*> frames;
};

// A trunk of three frames straight up from the body at (5, 0, 5).
class ZKLocalFramePlannerTest : public ::testing::Test
{
protected:
    ZKLocalFramePlannerTest()
    {
        planner.reset(factory.createLocalFrame());
        // The factory's planner has no frames yet, so each test starts from one already set up
        // with the trunk.
        planner->setupPlannerWithLocalFrameRoot(kOrigin, trunk.root());
    }
    static constexpr ZKUVector3 kOrigin{5.0f, 0.0f, 5.0f};
    RecordingErrorHandler errors;
    // Takes the address of errors, which is therefore declared first.
    ZKLocalFrameFactory factory{&errors};
    LocalFramePlannerTree trunk{{{-1, {0, 0, 0}}, {0, {0, 1, 0}}, {1, {0, 1, 0}}}};
    // Declared last so that it is destroyed before the trunk whose frames it was given.
    std::unique_ptr<ZKLocalFramePlanner> planner;
};

TEST_F(ZKLocalFramePlannerTest, AChainGivesEveryFrameThenTheTargetAndAGroundStartSkipsTheFirst)
{
    ASSERT_TRUE(planner->isSetUp());
    ASSERT_TRUE(planner->generatePath({5.3f, 0.1f, 5.0f}, {5.0f, 2.2f, 5.0f}));
    // Relative to the body, the start is (0.3, 0.1, 0), nearest the root, and the target is (0,
    // 2.2, 0), nearest the frame at height 2. The path takes the frames in between and ends with
    // the exact target.
    EXPECT_EQ(planner->getPath(), (ZKLocalFramePlanner::Path{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2.2f, 0}}));
    EXPECT_EQ(planner->getActiveWaypointIndex(), 1);

    // Start and target nearest the same frame, off the ground: that frame, then the target.
    ASSERT_TRUE(planner->generatePath({5.0f, 1.9f, 5.0f}, {5.25f, 2.125f, 5.0f}));
    EXPECT_EQ(planner->getPath(), (ZKLocalFramePlanner::Path{{0, 2, 0}, {0.25f, 2.125f, 0}}));
    EXPECT_EQ(planner->getActiveWaypointIndex(), 0);

    // Climbing the trunk: each frame straight above the root is reached once the animal faces it.
    planner->generatePath({5.3f, 0.1f, 5.0f}, {5.0f, 2.2f, 5.0f});
    ZKUVector3 waypoint;
    // The animal stands 1 away along z and looks along x, past the trunk, so the waypoint at
    // height 1 stays active.
    EXPECT_FALSE(planner->getActiveWaypoint({1, 0, 0}, {5.0f, 0.0f, 6.0f}, waypoint)) << "facing away";
    EXPECT_EQ(waypoint, (ZKUVector3{5, 1, 5}));
    // Looking at the trunk is enough to pass the waypoint, though it is about 1.4 away. The result
    // is still false, because true is kept for the last waypoint, but the next one is already
    // handed out.
    EXPECT_FALSE(planner->getActiveWaypoint({0, 0, -1}, {5.0f, 0.0f, 6.0f}, waypoint)) << "however far";
    EXPECT_EQ(waypoint, (ZKUVector3{5, 2, 5}));
    EXPECT_FALSE(planner->getActiveWaypoint({0, 1, 0}, {5.0f, 1.5f, 5.0f}, waypoint));
    EXPECT_EQ(waypoint, (ZKUVector3{5, 2.2f, 5}));
    EXPECT_TRUE(planner->getActiveWaypoint({0, 1, 0}, {5.0f, 2.0f, 5.0f}, waypoint));
    EXPECT_EQ(waypoint, (ZKUVector3{5, 2.2f, 5}));
}

TEST_F(ZKLocalFramePlannerTest, AnIntermediateWaypointCountsWithinThreeTenthsTheLastOnlyWithinTwo)
{
    // A branch off the trunk: its waypoints lie away from the trunk's line.
    LocalFramePlannerTree branch{{{-1, {0, 0, 0}}, {0, {1, 1, 0}}, {1, {1, 0, 0}}}};
    planner->setupPlannerWithLocalFrameRoot(kOrigin, branch.root());
    planner->generatePath({6.0f, 1.0f, 5.0f}, {7.5f, 1.0f, 5.0f});
    // The start lies exactly on the frame at (1, 1, 0), so the path begins there and leaves out
    // the root.
    EXPECT_EQ(planner->getPath(), (ZKLocalFramePlanner::Path{{1, 1, 0}, {2, 1, 0}, {2.5f, 1, 0}}));
    ZKUVector3 waypoint;
    EXPECT_FALSE(planner->getActiveWaypoint({1, 0, 0}, {6.25f, 1.0f, 5.0f}, waypoint));
    EXPECT_EQ(planner->getActiveWaypointIndex(), 1) << "0.25 reaches an intermediate waypoint";
    // The position is 0.25 from both the second waypoint and the last. This call passes the
    // second, and the same position in the next call isn't close enough for the last.
    EXPECT_FALSE(planner->getActiveWaypoint({1, 0, 0}, {7.25f, 1.0f, 5.0f}, waypoint));
    EXPECT_EQ(planner->getActiveWaypointIndex(), 2);
    EXPECT_FALSE(planner->getActiveWaypoint({1, 0, 0}, {7.25f, 1.0f, 5.0f}, waypoint))
        << "0.25 misses the last";
    // Now 0.15 from the target, which is inside the tighter limit.
    EXPECT_TRUE(planner->getActiveWaypoint({1, 0, 0}, {7.35f, 1.0f, 5.0f}, waypoint));

    // Beyond a tenth of the way from the first waypoint to the second the first is passed.
    planner->generatePath({6.0f, 1.0f, 5.0f}, {7.5f, 1.0f, 5.0f});
    EXPECT_FALSE(planner->shouldIgnoreFirstWaypoint({6.05f, 1.0f, 5.0f}));
    // The first leg runs from x = 6 to 7, so 6.05 is a twentieth of the way and 6.5 is half.
    // Besides answering, the call moves the active index on, as the next line shows.
    EXPECT_TRUE(planner->shouldIgnoreFirstWaypoint({6.5f, 1.0f, 5.0f}));
    EXPECT_EQ(planner->getActiveWaypointIndex(), 1);
}

TEST_F(ZKLocalFramePlannerTest, WithoutFramesOrPathTheresNoWaypointAndOversizedTreesAreRefused)
{
    ZKUVector3 waypoint;
    EXPECT_FALSE(planner->getActiveWaypoint({0, 0, 1}, {1, 2, 3}, waypoint)) << "no path generated yet";
    // Without a path the animal's own position comes back as the waypoint, so a caller that steers
    // towards it stays where it is.
    EXPECT_EQ(waypoint, (ZKUVector3{1, 2, 3}));
    EXPECT_FALSE(planner->shouldIgnoreFirstWaypoint({1, 2, 3}));

    ASSERT_TRUE(planner->generatePath({5.0f, 1.0f, 5.0f}, {5.0f, 2.0f, 5.0f}));
    ZKLocalFramePlanner::Path const kept = planner->getPath();
    // A start too far from every frame makes the call fail before the old path is touched, so the
    // animal can go on following it.
    EXPECT_FALSE(planner->generatePath({5.0f, 2e6f, 5.0f}, {5.0f, 2.0f, 5.0f})) << "no frame near the start";
    EXPECT_EQ(planner->getPath(), kept);

    EXPECT_FALSE(planner->setupPlannerWithLocalFrameRoot(kOrigin, nullptr));
    EXPECT_FALSE(planner->generatePath({5.0f, 1.0f, 5.0f}, {5.0f, 2.0f, 5.0f}));
    // Failing for lack of frames differs from the failure above: here no old path is left.
    EXPECT_TRUE(planner->getPath().empty());

    std::vector<LocalFramePlannerTree::Row> rows{{-1, {0, 0, 0}}};
    // Keeps row 0 as the root and fills up with its direct children, which makes one frame more
    // than the planner takes.
    rows.resize(ZKSimplePlanner::kMaxNodes + 1, {0, {0, 1, 0}});
    LocalFramePlannerTree const bush(rows);
    EXPECT_FALSE(planner->setupPlannerWithLocalFrameRoot(kOrigin, bush.root()));
    EXPECT_FALSE(planner->generatePath({5.0f, 1.0f, 5.0f}, {5.0f, 2.0f, 5.0f}));
    // Only the oversized tree is reported. The null root and the failed paths above left no entry.
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports.front().find("1025 frames"), std::string::npos) << errors.reports.front();
}

TEST(ZKSimplePlannerTest, ShortestPathsKeepTheEarlierOfTiesAndCostsOfAThousandAreUnreachable)
{
    ZKSimplePlanner planner;
    ASSERT_TRUE(planner.preBuildTransitionMatrix(5));
    // 0 -> 1 -> 3 and 0 -> 2 -> 3 cost the same; 3 -> 4 costs 998, so 0 -> 4 would cost 1000.
    for (auto const& [from, to, cost] : {std::tuple{0, 1, 1}, std::tuple{1, 3, 1}, std::tuple{0, 2, 1},
                                         std::tuple{2, 3, 1}, std::tuple{3, 4, 998}})
    {
        planner.setTransitionMatrix(from, to, cost);
    }
    // The path table is worked out from the single transitions, so it must follow the last of them
    // and come before any query.
    planner.postBuildTransitionMatrix();
    std::vector<int> path;
    planner.shortestPath(0, 3, path);
    // The way through 2 costs the same 2 in total, but the one through 1 is kept.
    EXPECT_EQ(path, (std::vector<int>{0, 1, 3}));
    planner.shortestPath(2, 2, path);
    EXPECT_EQ(path, std::vector<int>{2});
    // The sum 1 + 1 + 998 reaches the limit itself, so it already counts as no path.
    EXPECT_EQ(planner.getDistance(0, 4), ZKSimplePlanner::kMaxPath);
    planner.shortestPath(0, 4, path);
    // The vector still held {2} from the query before, so a failed query has to clear it for the
    // caller to notice.
    EXPECT_TRUE(path.empty());
    planner.shortestPath(3, 0, path);
    EXPECT_TRUE(path.empty()) << "one-way transitions";
    planner.shortestPath(0, 9, path);
    EXPECT_TRUE(path.empty()) << "out of range";
    EXPECT_FALSE(planner.preBuildTransitionMatrix(0));
    EXPECT_FALSE(planner.preBuildTransitionMatrix(ZKSimplePlanner::kMaxNodes + 1));
}
