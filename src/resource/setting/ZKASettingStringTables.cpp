/*
 * Swaps a setting's text tables in and out as settings change. The constructor subscribes to the
 * activation and deactivation messages, and processMessage answers them by calling
 * addSettingTables and removeSettingTables. mTables links the two: it holds the configuration that
 * was added, so that the same one is removed later.
 */
#include "resource/setting/ZKASettingStringTables.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"

ZKASettingStringTables::ZKASettingStringTables(IZKUMessageHandler& bus, IZKUITextLocalizer& localizer,
                                               IZKCurrentSettingPropertyMapFetcher const& currentSetting,
                                               IZKErrorHandler& errors)
    : ZKUListener(bus), mInitializer(localizer), mCurrentSetting(currentSetting), mErrors(errors)
{
    bus.subscribeToMessage(ZKAMsg::SettingActivated, this);
    bus.subscribeToMessage(ZKAMsg::SettingDeactivated, this);
}

void ZKASettingStringTables::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingActivated)
    {
        // An activation that no deactivation preceded must not leave the earlier tables behind.
        removeSettingTables();
        addSettingTables();
    }
    else if (message.getTypeId() == ZKAMsg::SettingDeactivated)
    {
        removeSettingTables();
    }
}

void ZKASettingStringTables::addSettingTables()
{
    mTables = mCurrentSetting.getIndirectData(kGUILocalizedTextResourceToken);
    if (mTables)
    {
        mInitializer.addStringTables(mTables);
        return;
    }
    // Separates two cases: a setting that names no tables is normal and stays silent, while one
    // that names tables without yielding any data is reported.
    ZKURefCountedConstPtr<IZKPropertyMap> const setting = mCurrentSetting.getSettingData();
    if (setting && setting->getPropertyPointerConst<ZKUResourceName>(kGUILocalizedTextResourceToken) != nullptr)
    {
        mErrors.report("The setting's string tables (\"GUILocalizedTextResource\") do not load; its texts stay "
                       "untranslated.");
    }
}

void ZKASettingStringTables::removeSettingTables()
{
    // Removal needs the pointer that was added, so it is cleared only afterwards. When nothing was
    // added, null is passed on.
    mInitializer.removeStringTables(mTables);
    mTables = nullptr;
}
