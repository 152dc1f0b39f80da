#pragma once
#include "logic/rules/ZKFloatComparison.h"
#include "logic/rules/ZKPerceptionInfoValueComparison.h"

class IZKRCameraMgr;
class IZKSettingManager;

// Tests how far the acting animal stands beyond the camera's tool plane: its distance to the camera
// (its camera record) less the camera's tool-plane distance; 1000 while there is no setting,
// camera or camera record.
class ZKToolPlaneDistanceComparison final : public ZKPerceptionInfoValueComparison<ZKFloatComparison>
{
public:
    static constexpr float kNoCamera = 1000.0f;

    ZKToolPlaneDistanceComparison(ZKURefCountedConstPtr<IZKPropertyMap> description, ZKFloatComparison* test,
                                  IZKSettingManager const& settings, IZKRCameraMgr const& cameras)
        : ZKPerceptionInfoValueComparison(std::move(description), test), mSettings(settings),
          mCameras(cameras)
    {
    }

private:
    bool read(ZKPerceptionInfo const* record, float& value) override;

    IZKSettingManager const& mSettings;
    IZKRCameraMgr const& mCameras;
};
