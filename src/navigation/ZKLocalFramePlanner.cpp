/*
 * Turns a tree of local frames into a graph and steers an animal along paths through it. Setup
 * numbers the frames, copies their positions and links parents with children; generatePath then
 * looks up the shortest chain of frames and stores it as waypoints, which getActiveWaypoint hands
 * out one after another. Setup has to succeed before a path can be generated. Positions are stored
 * relative to the origin given at setup, which is subtracted on the way in and added on the way
 * out.
 */
#include "navigation/ZKLocalFramePlanner.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "physkit/hkLocalFrame.h"

#include <cmath>

ZKLocalFramePlanner::ZKLocalFramePlanner(IZKErrorHandler* errors, hkLocalFrame const* root) : mpErrors(errors)
{
    if (root != nullptr)
    {
        // During construction this virtual call runs this class's own version, even for a derived
        // planner.
        setupPlannerWithLocalFrameRoot(ZKUVector3(), root);
    }
}

ZKLocalFramePlanner::~ZKLocalFramePlanner() = default;

void ZKLocalFramePlanner::reset()
{
    mPlanner.reset();
    mFrames.clear();
    mFramePositions.clear();
    mPath.clear();
    mActiveWaypoint = 0;
    mSetUp = false;
}

// Parents are stored before their children, with the root at index 0. A frame's index here is also
// its node number in mPlanner and its place in mFramePositions.
void ZKLocalFramePlanner::collectFrames(hkLocalFrame const* frame)
{
    mFrames.push_back(frame);
    for (int i = 0; i < frame->getNumChildFrames(); ++i)
    {
        if (hkLocalFrame const* const child = frame->getChildFrame(i))
        {
            collectFrames(child);
        }
    }
}

bool ZKLocalFramePlanner::setupPlannerWithLocalFrameRoot(ZKUVector3 const& origin, hkLocalFrame const* root)
{
    reset();
    if (root == nullptr)
    {
        return false;
    }
    collectFrames(root);
    int const count = static_cast<int>(mFrames.size());
    if (!mPlanner.preBuildTransitionMatrix(count))
    {
        if (mpErrors != nullptr)
        {
            ZKString text;
            text.printf(
                "Climbing: the frame tree of \"%s\" with %d frames cannot be planned over (at most %d)",
                root->getName(), count, ZKSimplePlanner::kMaxNodes);
            mpErrors->report(text.c_str());
        }
        // Drops the frames already collected, so that a refused tree leaves nothing behind.
        reset();
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        hkTransform toRoot;
        mFrames[static_cast<std::size_t>(i)]->getTransformToRoot(toRoot);
        hkVector4 const& t = toRoot.getTranslation();
        mFramePositions.emplace_back(t.x, t.y, t.z);
    }
    // Pre-order: a frame's children follow it, each after the previous child's subtree.
    for (int i = 0; i < count; ++i)
    {
        hkLocalFrame const* const parent = mFrames[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < count; ++j)
        {
            if (mFrames[static_cast<std::size_t>(j)]->getParentFrame() == parent)
            {
                // Links run both ways so that a path can climb up and down, and each costs 1, so
                // the shortest path is the one with the fewest frames, not the least distance.
                mPlanner.setTransitionMatrix(i, j, 1);
                mPlanner.setTransitionMatrix(j, i, 1);
            }
        }
    }
    mPlanner.postBuildTransitionMatrix();
    mOrigin = origin;
    mSetUp = true;
    return true;
}

int ZKLocalFramePlanner::findNearestFrame(ZKUVector3 const& rootSpace) const
{
    int nearest = -1;
    float best = kFarDistance;
    for (std::size_t i = 0; i < mFramePositions.size(); ++i)
    {
        float const distance = (mFramePositions[i] - rootSpace).length();
        if (distance < best)
        {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

bool ZKLocalFramePlanner::generatePath(ZKUVector3 const& from, ZKUVector3 const& to)
{
    ZKUVector3 const target = to - mOrigin;
    int const start = findNearestFrame(from - mOrigin);
    int const end = findNearestFrame(target);
    if (start < 0 || end < 0)
    {
        return false;
    }
    std::vector<int> nodes;
    mPlanner.shortestPath(start, end, nodes);
    mPath.clear();
    for (int const node : nodes)
    {
        mPath.push_back(mFramePositions[static_cast<std::size_t>(node)]);
    }
    mPath.push_back(target);
    // The height tested is the world height of the start. From 0.2 the animal heads for waypoint 1
    // at once; if the path is the target alone, the check below brings the index back to 0.
    mActiveWaypoint = from.y < kGroundHeight ? 1 : 0;
    if (mActiveWaypoint >= static_cast<int>(mPath.size()))
    {
        mActiveWaypoint = static_cast<int>(mPath.size()) - 1;
    }
    return !nodes.empty();
}

bool ZKLocalFramePlanner::hasArrived(ZKUVector3 const& forward, ZKUVector3 const& position,
                                     float tolerance) const
{
    ZKUVector3 const& waypoint = mPath[static_cast<std::size_t>(mActiveWaypoint)];
    ZKUVector3 const& rootFrame = mFramePositions.empty() ? ZKUVector3() : mFramePositions.front();
    float const dx = waypoint.x - rootFrame.x;
    float const dz = waypoint.z - rootFrame.z;
    if (std::sqrt(dx * dx + dz * dz) > kOnSurfaceDistance)
    {
        return (waypoint - position).length() < tolerance;
    }
    // On the trunk's line: reached once the animal faces it, however far.
    ZKUVector3 offset = waypoint - position;
    if (offset.isPreciselyZero())
    {
        return false;
    }
    offset.normalize();
    // With unit vectors, 0.3 corresponds to an angle of about 72 degrees, so a rough facing is
    // enough.
    return std::abs(forward.dot(offset)) > kDotTolerance;
}

bool ZKLocalFramePlanner::getActiveWaypoint(ZKUVector3 const& forward, ZKUVector3 const& position,
                                            ZKUVector3& out)
{
    if (mPath.empty())
    {
        out = position;
        return false;
    }
    bool const atLast = mActiveWaypoint == static_cast<int>(mPath.size()) - 1;
    // Waypoints on the way count as reached within 0.3, the last one only within 0.2. One call
    // moves on by at most one waypoint, and out is then already the next one.
    float const tolerance = atLast ? kDistanceTolerance : kDistanceTolerance * kWayPtFactor;
    bool const arrived = hasArrived(forward, position - mOrigin, tolerance);
    if (arrived && !atLast)
    {
        ++mActiveWaypoint;
    }
    out = mPath[static_cast<std::size_t>(mActiveWaypoint)] + mOrigin;
    return arrived && atLast;
}

bool ZKLocalFramePlanner::shouldIgnoreFirstWaypoint(ZKUVector3 const& position)
{
    if (mPath.size() < 2)
    {
        return false;
    }
    float t = 0.0f;
    closestPointOnLine(mPath[0], mPath[1], position - mOrigin, t);
    // With the first two waypoints at heights 0 and 2 on one vertical line, an animal at height
    // 0.3 has t = 0.15 and need not go back to the first.
    if (t > 0.1f)
    {
        if (mActiveWaypoint < static_cast<int>(mPath.size()) - 1)
        {
            ++mActiveWaypoint;
        }
        return true;
    }
    return false;
}

float ZKLocalFramePlanner::closestPointOnLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUVector3 const& p,
                                              float& t) const
{
    ZKUVector3 const line = b - a;
    float const lengthSqr = line.lengthSqr();
    // If a and b coincide, t is 0 and the result is the distance to a. For a = (0, 0, 0), b = (4,
    // 0, 0) and p = (6, 3, 0), t is 24 / 16 = 1.5 and the distance 3.
    t = lengthSqr > 0.0f ? line.dot(p - a) / lengthSqr : 0.0f;
    return (p - (a + line * t)).length();
}
