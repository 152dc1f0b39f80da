#pragma once
#include "core/math/ZKUVector3.h"
#include "navigation/ZKSimplePlanner.h"

#include <vector>

class IZKErrorHandler;
class hkLocalFrame;

// Plans a climb over a climbable body's tree of local frames: the path runs from the frame nearest
// the start, frame by frame along the tree, to the frame nearest the target and then the target.
// Positions handed in and out are world positions; the path is kept relative to the body.
class ZKLocalFramePlanner
{
public:
    using Path = std::vector<ZKUVector3>;

    static constexpr float kDistanceTolerance = 0.2f;
    static constexpr float kDotTolerance = 0.3f;
    // Widens the distance tolerance for every waypoint but the last.
    static constexpr float kWayPtFactor = 1.5f;
    // Frames this far away or further are never nearest.
    static constexpr float kFarDistance = 1000000.0f;
    // A start below this height is on the ground and skips the first frame.
    static constexpr float kGroundHeight = 0.5f;
    // Waypoints within this horizontal distance of the root frame lie on the trunk.
    static constexpr float kOnSurfaceDistance = 0.2f;

    // errors (may be null) hears of a frame tree the planner cannot take.
    explicit ZKLocalFramePlanner(IZKErrorHandler* errors, hkLocalFrame const* root = nullptr);
    virtual ~ZKLocalFramePlanner();
    ZKLocalFramePlanner(ZKLocalFramePlanner const&) = delete;
    ZKLocalFramePlanner& operator=(ZKLocalFramePlanner const&) = delete;

    // out: the waypoint to steer to (world); true once the last waypoint is reached. Without a
    // path: out = position and false.
    virtual bool getActiveWaypoint(ZKUVector3 const& forward, ZKUVector3 const& position, ZKUVector3& out);
    // True with a path of the frames and the target. Without a nearest frame the path stays as it
    // was and false; with the end unreachable from the start the path is the target alone and false.
    virtual bool generatePath(ZKUVector3 const& from, ZKUVector3 const& to);
    // Past a tenth of the way from the first waypoint to the second, the second becomes active.
    virtual bool shouldIgnoreFirstWaypoint(ZKUVector3 const& position);
    // The distance from p to the line through a and b; t = where along it (not clamped).
    virtual float closestPointOnLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUVector3 const& p,
                                     float& t) const;
    // False (nothing loaded) for a null root or a tree the tables cannot hold, the latter reported.
    virtual bool setupPlannerWithLocalFrameRoot(ZKUVector3 const& origin, hkLocalFrame const* root);
    virtual Path const& getPath() const { return mPath; }
    virtual void reset();

    bool isSetUp() const { return mSetUp; }
    int getActiveWaypointIndex() const { return mActiveWaypoint; }
    std::vector<hkLocalFrame const*> const& getFrames() const { return mFrames; }

private:
    void collectFrames(hkLocalFrame const* frame);
    // -1 when no frame is nearer than kFarDistance.
    int findNearestFrame(ZKUVector3 const& rootSpace) const;
    bool hasArrived(ZKUVector3 const& forward, ZKUVector3 const& position, float tolerance) const;

    IZKErrorHandler* mpErrors;
    ZKSimplePlanner mPlanner;
    std::vector<hkLocalFrame const*> mFrames;
    // Each frame's position relative to the body, in frame order.
    std::vector<ZKUVector3> mFramePositions;
    ZKUVector3 mOrigin;
    bool mSetUp = false;
    Path mPath;
    int mActiveWaypoint = 0;
};
