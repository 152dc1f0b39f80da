#pragma once
#include "core/memory/ZKAllocator.h"
#include "physics/IZKNavigationManager.h"

#include <vector>

// Lists of the navigation objects; they live in the general bucket.
// Where route shapes and climbing planners are made.
inline constexpr eAllocBucket kAllocBucketNavPlanning = static_cast<eAllocBucket>(2);

template <class T> using ZKNavList = std::vector<T, ZKAllocator<T, kAllocBucketGeneral>>;

// What joins two shapes that do not touch; 2 is never made.
enum eNavRepBridgeType : int
{
    kNavBridgeJump = 0,
    kNavBridgeWater = 1,
    kNavBridgeTeleport = 3,
    kNavBridgeClimb = 4,
};

// Whether a bridge builder made a new bridge or reused one it owned.
enum eNavRepBridgeResult : int
{
    kNavBridgeReused = 0,
    kNavBridgeMade = 1,
};

// The outcome of a search.
enum eNavSystemPathCodes : int
{
    kNavPathPartial = 0,
    kNavPathFound = 1,
    kNavPathSameShape = 2,
};

// A route's state; 3 and 4 are unused.
enum eNavSystemRouteAction : int
{
    kNavRouteApproach = 0,
    kNavRouteFollow = 1,
    kNavRouteArriving = 2,
    kNavRouteSameShape = 5,
    kNavRouteFinished = 6,
    kNavRouteNothingToFollow = 7,
    kNavRouteFollowing = 8,
    kNavRoutePlanAgain = 9,
};

// The movement that crosses a bridge; 4 and 5 are unused.
enum eNavSegmentTransitionType : int
{
    kNavTransitionNone = 0,
    kNavTransitionJump = 1,
    kNavTransitionEmerge = 2,
    kNavTransitionDive = 3,
    kNavTransitionTeleport = 6,
    kNavTransitionClimb = 7,
};

// Which way a route crosses a bridge.
enum eNavShapeRelation : int
{
    kNavRelationForward = 0,
    kNavRelationBackward = 1,
};

// A neighbour in the shape list; overlaps weigh the squared centre distance, bridges 0.1.
struct NodeConnection
{
    int index = 0;
    float weight = 0.0f;
};
