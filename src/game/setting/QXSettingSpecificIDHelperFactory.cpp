/*
 * Reads the current setting anew on each call, so a helper kept across a setting change still
 * answers from the earlier setting's data.
 */
#include "game/setting/QXSettingSpecificIDHelperFactory.h"

#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/value/IZKPropertyMap.h"

QXSettingSpecificIDHelper QXSettingSpecificIDHelperFactory::getForCurrentSetting() const
{
    IZKSetting const* const setting = mSettings.getSetting();
    return QXSettingSpecificIDHelper(setting != nullptr ? setting->getSettingData() : nullptr);
}
