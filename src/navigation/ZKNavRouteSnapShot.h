#pragma once
#include "navigation/ZKNavRoute.h"

// The route an animal's planner holds and follows.
class ZKNavRouteSnapShot : public ZKNavRoute
{
public:
    using ZKNavRoute::ZKNavRoute;

    int mSnapshotMarker = 1;
};
