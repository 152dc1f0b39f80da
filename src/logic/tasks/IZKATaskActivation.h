#pragma once

// Something a task starts while it is active: its state machine, its game-state operators or its
// progress notifier. Both calls are harmless when repeated.
class IZKATaskActivation
{
public:
    virtual ~IZKATaskActivation() = default;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};
