#pragma once

// Decides each frame where a brush is and what it rests on, into its brush state.
class IQXBrushPositioner
{
public:
    virtual ~IQXBrushPositioner() = default;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void update() = 0;
};
