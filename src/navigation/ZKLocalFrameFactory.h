#pragma once

class IZKErrorHandler;
class ZKLocalFramePlanner;

// Makes the climbing planners of behaviour components.
class ZKLocalFrameFactory
{
public:
    // errors (may be null) is handed to each planner.
    explicit ZKLocalFrameFactory(IZKErrorHandler* errors) : mpErrors(errors) {}

    // A new planner without a frame tree, the caller's; null when there is no storage.
    ZKLocalFramePlanner* createLocalFrame() const;

private:
    IZKErrorHandler* mpErrors;
};
