#pragma once

class IZKObservable;

// Anything that reacts to changes: change managers call update once per delivery, with a null
// observable.
class IZKObserver
{
public:
    virtual ~IZKObserver() = default;
    virtual void update(IZKObservable const* observable) = 0;
};
