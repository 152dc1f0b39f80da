#pragma once

class IZKObserver;

// One watched item (a game-state variable, a message type, the passing of updates), made for the
// change manager responsible for it. attach and detach register with that manager; notify records
// a change there, to be delivered at its next update.
class IZKObservable
{
public:
    // The kinds change managers tell apart.
    enum eType : int
    {
        kTypePropertyKey = 0,
        kTypeMessageType = 1,
        kTypeTimer = 2,
    };

    virtual ~IZKObservable() = default;
    virtual void attach(IZKObserver* observer) = 0;
    virtual void detach(IZKObserver* observer) = 0;
    virtual void notify() const = 0;
    virtual int getType() const = 0;
};
