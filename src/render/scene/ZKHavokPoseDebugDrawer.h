#pragma once

class IZKRShapeDraw;
class ZKUColor;
class hkaPose;

// Draws a pose as lines from each bone's parent to the bone, in model space.
class ZKHavokPoseDebugDrawer
{
public:
    explicit ZKHavokPoseDebugDrawer(IZKRShapeDraw& shapeDraw) : mShapeDraw(shapeDraw) {}

    // A pose of fewer than two bones draws nothing; a bone whose parent is outside the skeleton
    // (the root) draws no line of its own.
    void debugDraw(hkaPose& pose, ZKUColor const& colour) const;

private:
    IZKRShapeDraw& mShapeDraw;
};
