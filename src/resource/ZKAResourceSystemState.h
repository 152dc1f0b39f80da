#pragma once
#include "core/message/ZKUListener.h"

// Whether the game simulation runs, as StartGameSimulation and StopGameSimulation last said; it
// runs until told otherwise. The precacher reads it every frame.
class ZKAResourceSystemState : public ZKUListener
{
public:
    explicit ZKAResourceSystemState(IZKUMessageHandler& handler);

    void processMessage(ZKUMessage const& message) override;
    // 1 while the simulation runs, 0 while it is stopped.
    int getState() const { return mState; }

private:
    int mState = 1;
};
