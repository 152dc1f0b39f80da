#pragma once
#include "logic/rules/ZKCameraComparison.h"

// Whether the backdrop's main camera is the active one.
class ZKDefaultCameraComparison final : public ZKCameraComparison
{
public:
    ZKDefaultCameraComparison(bool expected, IZKSettingManager const& settings)
        : ZKCameraComparison(expected, settings)
    {
    }

private:
    bool find(IZKBackdropCameraManager const& cameras) const override;
};
