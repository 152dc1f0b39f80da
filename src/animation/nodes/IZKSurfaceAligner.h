#pragma once

// A graph node that turns the model's up axis toward the ground itself: while a graph holds one, the
// behaviour component leaves the generated rotation as it is instead of standing the model upright.
class IZKSurfaceAligner
{
public:
    virtual ~IZKSurfaceAligner() = default;
};
