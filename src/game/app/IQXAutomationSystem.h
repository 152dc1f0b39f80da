#pragma once

class IZKUpdateable;
class ZKStringToken;

// The hook through which the game loop runs and measures its per-frame steps and runs scripted
// test sessions.
class IQXAutomationSystem
{
public:
    virtual ~IQXAutomationSystem() = default;
    virtual void update() = 0;
    virtual void submitAutomationTests() = 0;
    // Updates the system once and may record its time under the label.
    virtual void updateSystemAndMeasureTime(IZKUpdateable& system, char const* label) = 0;
    virtual void reccordFrameStartTime() = 0;
    virtual void runAutomatedScript(ZKStringToken const& script) = 0;
};
