#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IIALInputState;
class IQXThrowInterpreter;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;
class IZKWindow;
class ZKPointerFreezer;

// Makes a player's throw interpreters: the pointer flick first, then the point-and-click throw,
// then the remote's swipe.
class QXThrowInterpreterFactory
{
public:
    QXThrowInterpreterFactory(IZKUMessageHandler& bus, IZKUTimekeeper const& time, IZKWindow const& window,
                              ZKPointerFreezer& freezer)
        : mBus(bus), mTime(time), mWindow(window), mFreezer(freezer)
    {
    }

    // A new set the caller owns; data may be null (every key at its default).
    IQXThrowInterpreter* createThrowInterpreter(ZKURefCountedPtr<IZKPropertyMap> const& data,
                                                IIALInputState const& state, int player) const;

private:
    IZKUMessageHandler& mBus;
    IZKUTimekeeper const& mTime;
    IZKWindow const& mWindow;
    ZKPointerFreezer& mFreezer;
};
