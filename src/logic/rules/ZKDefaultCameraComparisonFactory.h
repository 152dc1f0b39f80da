/*
 * Pairs a settings reference with a create call that passes it on to the new test.
 */
#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class IZKSettingManager;

// Builds a default-camera test expecting "TestValueBool" (default true).
class ZKDefaultCameraComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKDefaultCameraComparisonFactory(IZKSettingManager const& settings) : mSettings(settings) {}

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    // Held by reference, so the settings must outlive the factory.
    IZKSettingManager const& mSettings;
};
