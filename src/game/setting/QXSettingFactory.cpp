/*
 * Passes mServices, as set at the time of the call, to a new QXSetting.
 */
#include "game/setting/QXSettingFactory.h"

std::unique_ptr<IQXSetting> QXSettingFactory::createSetting(Creation const& creation)
{
    return std::make_unique<QXSetting>(mServices, creation);
}
