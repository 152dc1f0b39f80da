#pragma once
// A system layer for runs of the program's own loop: its clock moves one frame of the game's cap a
// turn, and the run ends once `until` holds.
#include "game/app/QXGame.h"
#include "game/app/SampleDiscServices.h"

#include <functional>

struct UntilClockSAL : SampleDiscServices::PumpingSAL
{
    unsigned int getCurrentTime() const override { return now; }
    bool update() override
    {
        now += QXGame::kFrameRateCap;
        return !(until && until()) && PumpingSAL::update();
    }
    unsigned int now = 0;
    std::function<bool()> until;
};
