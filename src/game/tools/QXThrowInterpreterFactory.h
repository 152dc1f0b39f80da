#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IIALInputState;
class IQXThrowInterpreter;
class IZKPropertyMap;
class IZKUTimekeeper;
class IZKWindow;

// Makes a player's throw interpreters: the pointer flick first, then the point-and-click throw.
class QXThrowInterpreterFactory
{
public:
    QXThrowInterpreterFactory(IZKUTimekeeper const& time, IZKWindow const& window) : mTime(time), mWindow(window) {}

    // A new set the caller owns; data may be null (every key at its default).
    IQXThrowInterpreter* createThrowInterpreter(ZKURefCountedPtr<IZKPropertyMap> const& data,
                                                IIALInputState const& state, int player) const;

private:
    IZKUTimekeeper const& mTime;
    IZKWindow const& mWindow;
};
