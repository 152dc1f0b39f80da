#pragma once
#include "game/app/IQXAutomationSystem.h"

// Runs the measured steps and records nothing; scripts and test submission do nothing.
class QXNullAutomationSystem : public IQXAutomationSystem
{
public:
    void update() override {}
    void submitAutomationTests() override {}
    void updateSystemAndMeasureTime(IZKUpdateable& system, char const* label) override;
    void reccordFrameStartTime() override {}
    void runAutomatedScript(ZKStringToken const&) override {}
};
