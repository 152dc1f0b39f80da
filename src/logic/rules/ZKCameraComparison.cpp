/*
 * Fetches the current setting's cameras afresh on each compare() and sets the derived class's
 * find() against the expected value.
 */
#include "logic/rules/ZKCameraComparison.h"

#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"

bool ZKCameraComparison::compare()
{
    IZKSetting const* const setting = mSettings.getSetting();
    IZKBackdropCameraManager const* const cameras =
        setting != nullptr ? setting->getCameraManager() : nullptr;
    // Without cameras the result is false even when false is expected.
    return cameras != nullptr && find(*cameras) == mExpected;
}
