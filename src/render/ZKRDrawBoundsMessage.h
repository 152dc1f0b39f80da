#pragma once
#include "core/message/ZKUMessage.h"

class IZKRShapeDraw;

// "DrawBounds": every drawn model draws its bounds with the shape drawer. It has no clone of its
// own, so it is dispatched at once, never queued.
class ZKRDrawBoundsMessage : public ZKUMessage
{
public:
    explicit ZKRDrawBoundsMessage(IZKRShapeDraw& shapeDraw);

    IZKRShapeDraw& getShapeDraw() const { return mShapeDraw; }

private:
    IZKRShapeDraw& mShapeDraw;
};
