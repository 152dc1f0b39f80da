#pragma once
#include "ai/IJVRAISubControllerFactory.h"
#include "ai/JVRPerformanceController.h"

class IZKUGUIDGenerator;

// Makes the performance row of an animal's AI controller, for every animal.
class JVRPerformanceControllerFactory final : public IJVRAISubControllerFactory
{
public:
    JVRPerformanceControllerFactory(IZKUGUIDGenerator& guids, JVRPerformanceController::Services const& services)
        : mGUIDs(guids), mServices(services)
    {
    }

    IZKUpdateable* createController(Args const& args) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    JVRPerformanceController::Services mServices;
};
