#pragma once
#include "core/message/ZKUMessage.h"

class IZKRShapeDraw;

// A debug drawing request that carries the shape drawer to draw with: "DrawBounds" (every drawn
// model draws its bounds) or "DrawSkeleton" (every model component draws its poses). It has no
// clone of its own, so it is dispatched at once, never queued.
class ZKRShapeDrawMessage : public ZKUMessage
{
public:
    ZKRShapeDrawMessage(unsigned int type, IZKRShapeDraw& shapeDraw);

    IZKRShapeDraw& getShapeDraw() const { return mShapeDraw; }

private:
    IZKRShapeDraw& mShapeDraw;
};
