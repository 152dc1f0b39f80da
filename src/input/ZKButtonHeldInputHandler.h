#pragma once
#include "core/memory/ZKAllocator.h"
#include "input/IZKAInputHandler.h"

#include <vector>

class IIALInputState;
class ZKInputCommandInterpreter;

// Runs its child handlers only while a command is held: they are activated when it goes down,
// updated while it stays down and deactivated when it comes up.
class ZKButtonHeldInputHandler : public IZKAInputHandler
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(4);

    ZKButtonHeldInputHandler(IIALInputState const& state, ZKInputCommandInterpreter const& interpreter,
                             int command, unsigned long reserve);
    ~ZKButtonHeldInputHandler() override;
    ZKButtonHeldInputHandler(ZKButtonHeldInputHandler const&) = delete;
    ZKButtonHeldInputHandler& operator=(ZKButtonHeldInputHandler const&) = delete;

    // Takes ownership; a null handler is ignored.
    void addHandler(IZKAInputHandler* handler);
    void activate() override {}
    void deactivate() override;
    void update() override;
    void reinitialize() override;

private:
    std::vector<IZKAInputHandler*, ZKAllocator<IZKAInputHandler*, kAllocBucket>> mHandlers;
    IIALInputState const& mState;
    ZKInputCommandInterpreter const& mInterpreter;
    int mCommand;
    bool mHeld = false;
};
