#pragma once
#include "game/entity/build/IQXGlobalMode.h"
#include "game/entity/build/IQXGlobalModeManager.h"

// Switches a mode on and off with no input-mode swap, for modes that keep the players' input mode.
class QXBasicModeManager final : public IQXGlobalModeManager
{
public:
    void setMode(IQXGlobalMode* mode) override { mode->activate(); }
    void unsetMode(IQXGlobalMode* mode) override { mode->deactivate(); }
};
