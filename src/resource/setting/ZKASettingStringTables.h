#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "ui/ZKUILocalizerInitializer.h"

class IZKCurrentSettingPropertyMapFetcher;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUITextLocalizer;

// The string tables of the current setting: the configuration its "GUILocalizedTextResource" names
// is added to the localiser when the setting is activated and removed again when it is deactivated,
// so a place's own texts resolve only while it is loaded. A setting that names tables which do not
// load is reported and adds none.
class ZKASettingStringTables : public ZKUListener
{
public:
    ZKASettingStringTables(IZKUMessageHandler& bus, IZKUITextLocalizer& localizer,
                           IZKCurrentSettingPropertyMapFetcher const& currentSetting, IZKErrorHandler& errors);

    void processMessage(ZKUMessage const& message) override;

private:
    void addSettingTables();
    void removeSettingTables();

    ZKUILocalizerInitializer mInitializer;
    IZKCurrentSettingPropertyMapFetcher const& mCurrentSetting;
    IZKErrorHandler& mErrors;
    // The configuration added last; null while none is.
    ZKURefCountedConstPtr<IZKPropertyMap> mTables;
};
