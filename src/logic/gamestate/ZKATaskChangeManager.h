#pragma once
#include "logic/gamestate/ZKACompoundChangeManager.h"

class IZKUMessageHandler;

// The task system's change manager: game-state variables, then message types, then timers, each
// polled at every update.
class ZKATaskChangeManager final : public ZKACompoundChangeManager
{
public:
    explicit ZKATaskChangeManager(IZKUMessageHandler& messageHandler);
};
