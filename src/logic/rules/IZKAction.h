#pragma once

// The deed of a data-driven rule: a state's enter, update or exit work, a reward, the action half
// of a test-to-action pair. An action may run many times.
class IZKAction
{
public:
    virtual ~IZKAction() = default;
    virtual void execute() = 0;
};
