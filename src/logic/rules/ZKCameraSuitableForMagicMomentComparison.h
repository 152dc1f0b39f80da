#pragma once
#include "logic/rules/ZKCameraComparison.h"

// Whether the active camera's controller can hand over to a magic moment. Unless elevated cameras
// are allowed, only the backdrop's main camera can be suitable.
class ZKCameraSuitableForMagicMomentComparison final : public ZKCameraComparison
{
public:
    ZKCameraSuitableForMagicMomentComparison(bool expected, bool allowElevated,
                                             IZKSettingManager const& settings)
        : ZKCameraComparison(expected, settings), mAllowElevated(allowElevated)
    {
    }

private:
    bool find(IZKBackdropCameraManager const& cameras) const override;

    bool mAllowElevated;
};
