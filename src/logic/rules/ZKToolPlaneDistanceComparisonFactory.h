#pragma once
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKFloatComparisonFactory.h"

class IZKErrorHandler;
class IZKRCameraMgr;
class IZKSettingManager;

// "ToolPlaneDistanceComparison": the float test's keys, with the animal's "VariableTable", for the
// live entity of "TransientEntityHandle"; without one it builds nothing and reports.
class ZKToolPlaneDistanceComparisonFactory final : public IZKComparisonFactory,
                                                   private ZKFloatComparisonFactory
{
public:
    ZKToolPlaneDistanceComparisonFactory(IZKSettingManager const& settings, IZKRCameraMgr const& cameras,
                                         ZKUTimekeeper const& timekeeper, IZKErrorHandler* errors)
        : ZKFloatComparisonFactory(timekeeper), mSettings(settings), mCameras(cameras), mpErrors(errors)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    using ZKFloatComparisonFactory::create;
    IZKSettingManager const& mSettings;
    IZKRCameraMgr const& mCameras;
    IZKErrorHandler* mpErrors;
};
