#pragma once

class IZKGameStateTracker;

// A rule that changes a tracker's variables in answer to messages; owned by its tracker.
class IZKGameStateOperator
{
public:
    virtual ~IZKGameStateOperator() = default;
    virtual void setTracker(IZKGameStateTracker* tracker) = 0;
};
