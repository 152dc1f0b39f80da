#pragma once
#include "input/IZKTransformFinder.h"

class ZKToolPlaneCursorLocationHandler;

// The player's tool-plane point, unturned; always found (the origin before the first update).
class ZKCursorTransformFinder : public IZKTransformFinder
{
public:
    explicit ZKCursorTransformFinder(ZKToolPlaneCursorLocationHandler const& toolPlane)
        : mToolPlane(toolPlane)
    {
    }

    bool findTransform(ZKUTransform& out) override;

private:
    ZKToolPlaneCursorLocationHandler const& mToolPlane;
};
