#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class IZKSettingManager;

// Builds line-of-sight tests, which cast their rays in the current setting.
class ZKPerceptionInfoLineOfSightComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKPerceptionInfoLineOfSightComparisonFactory(IZKSettingManager const& settings)
        : mSettings(settings)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKSettingManager const& mSettings;
};
