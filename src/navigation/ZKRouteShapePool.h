#pragma once
#include "navigation/ZKNavTypes.h"

class ZKRouteShape;

// A route's fixed stock of route shapes: a route never holds more than it was made with.
class ZKRouteShapePool
{
public:
    explicit ZKRouteShapePool(int count);
    ~ZKRouteShapePool();
    ZKRouteShapePool(ZKRouteShapePool const&) = delete;
    ZKRouteShapePool& operator=(ZKRouteShapePool const&) = delete;

    // Null when the stock is used up.
    ZKRouteShape* getNewShape();
    void releaseShape(ZKRouteShape* shape);

private:
    ZKNavList<ZKRouteShape*> mFree;
    ZKNavList<ZKRouteShape*> mMade;
};
