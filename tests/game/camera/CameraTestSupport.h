#pragma once
// A timekeeper whose frame delta a test sets, and a camera controller that logs what it is asked.
#include "core/math/IZKUTimekeeper.h"
#include "entity/IZKCameraController.h"

#include <string>
#include <vector>

class SetDeltaTimekeeper : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return delta; }
    void update() override {}

    float delta = 0.0f;
};

class LoggingCameraController : public IZKCameraController
{
public:
    explicit LoggingCameraController(std::vector<std::string>& log) : mLog(log) {}
    void activateController() override { mLog.push_back("activate"); }
    void deactivateController() override { mLog.push_back("deactivate"); }
    void update() override { mLog.push_back("update"); }
    void processMessage(ZKUMessage const&) override {}
    unsigned int getId() const override { return 0; }

private:
    std::vector<std::string>& mLog;
};
