#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class IZKSettingManager;

// Builds a magic-moment camera test expecting "TestValueBool" (default true), allowing elevated
// cameras unless "AllowElevatedCamera" is false.
class ZKCameraSuitableForMagicMomentComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKCameraSuitableForMagicMomentComparisonFactory(IZKSettingManager const& settings)
        : mSettings(settings)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKSettingManager const& mSettings;
};
