#pragma once
#include "navigation/ZKBaseNavShape.h"

// A route's copy of a shape it crosses, with the point the animal aims at in it.
class ZKRouteShape : public ZKBaseNavShape
{
public:
    ZKRouteShape() { mRadius = 1.0f; }

    void setSmoothPos(ZKUVector3 const& p) { mSmoothPos = p; }

    eNavShapeType mType = kNavShapeLand;
    ZKUVector3 mSmoothPos;
    bool mBridgeEnd = false;
    ZKBaseNavShape* mSource = nullptr;
};
