#pragma once
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUListener.h"

// The game-simulation clock: a timekeeper that stops while the game is paused, so that everything
// driven by simulation time freezes while real time runs on. Pauses nest: each Pause needs its own
// UnPause, and surplus UnPause messages are ignored.
class QXTimeHandler : public ZKUTimekeeper, public ZKUListener
{
public:
    QXTimeHandler(IZKUMessageHandler& bus, IZKTimeProvider const& clock, unsigned int startTime);

    void update() override;
    void processMessage(ZKUMessage const& message) override;

    bool isPaused() const { return mPaused; }

private:
    void unpause();
    void evaluatePauseCount();

    int mPauseCount = 0;
    bool mPaused = false;
};
