#pragma once
#include "logic/rules/IZKComparison.h"

class IZKBackdropCameraManager;
class IZKSettingManager;

// Base of the tests on the current setting's cameras: they compare their finding with the expected
// value, and fail while no setting with cameras is current.
class ZKCameraComparison : public IZKComparison
{
public:
    bool compare() final;

protected:
    ZKCameraComparison(bool expected, IZKSettingManager const& settings)
        : mExpected(expected), mSettings(settings)
    {
    }

private:
    virtual bool find(IZKBackdropCameraManager const& cameras) const = 0;

    bool mExpected;
    IZKSettingManager const& mSettings;
};
