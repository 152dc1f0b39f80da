#pragma once
#include "navigation/ZKNavTypes.h"

class ZKBaseNavShape;
class ZKRouteShape;
class ZKUVector3;
struct ZKNavRepBridge;

// A route an animal follows: filled by the search, simplified once, then updated every frame with
// the animal's position; its state says what the animal should do next.
class IZKNavRoute
{
public:
    using RouteShapes = ZKNavList<ZKRouteShape*>;

    virtual ~IZKNavRoute() = default;
    virtual eNavSystemRouteAction update(ZKUVector3 const& position, float speed, ZKUVector3 const& heading,
                                         eNavShapeType type) = 0;
    virtual void setEntryPos(ZKUVector3 const& p) = 0;
    virtual void setCurrentTarget(ZKUVector3 const& p) = 0;
    virtual void setExitPos(ZKUVector3 const& p) = 0;
    // State 6 also ends the route.
    virtual void setRouteState(eNavSystemRouteAction state) = 0;
    virtual eNavSystemRouteAction getRouteState() const = 0;
    virtual RouteShapes const& getRouteShapes() const = 0;
    virtual void resetRoute() = 0;
    // False when the route's stock of shapes is used up; the shape is then not added.
    virtual bool addShape(ZKBaseNavShape* shape, eNavShapeType type) = 0;
    virtual eNavSegmentTransitionType getCurrentTransitionType() const = 0;
    virtual void resetBridgeSegment() = 0;
    virtual bool isPositionWithinLastShape(ZKUVector3 const& p) const = 0;
    virtual ZKUVector3 const& getCurrentTarget() const = 0;
    virtual void addBridgeToRoute(ZKNavRepBridge* bridge, eNavShapeRelation relation, int index) = 0;
    virtual void postProcessRoute(ZKUVector3 const& from, ZKUVector3 const& to) = 0;
    virtual bool isPartialRoute() const = 0;
    virtual void setPartialRoute(bool partial) = 0;
    virtual bool checkPartialRouteComplete() const = 0;
};
