#pragma once

// How much dirt a brush tool moves this frame, before the tool's clean amount and the frame time
// scale it.
class IQXDirtRemovalCalculator
{
public:
    virtual ~IQXDirtRemovalCalculator() = default;
    virtual float calcDirtRemoval() const = 0;
};
