#pragma once

// A state the behaviour mirror tree carries on a node: entered, updated and left as the graph's
// state machine of that node becomes active, stays active and stops being active.
class IZKState
{
public:
    virtual ~IZKState() = default;
    virtual void onEnter() = 0;
    virtual void onUpdate() = 0;
    virtual void onExit() = 0;
};
