#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKIdentifier;

// Sends SetInteractionMode for one player, reusing one map for every message.
class ZKAInteractionModeSetter
{
public:
    ZKAInteractionModeSetter(IZKUMessageHandler& bus, int player);

    // The mode is an interaction mode type's name ("general", "toolready", ...).
    void setInteractionMode(ZKIdentifier const& mode);

private:
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
