#pragma once
#include "game/setting/IQXSettingFactory.h"
#include "game/setting/QXSetting.h"

// Builds each place the setting manager loads with the services the service layer gave it once.
class QXSettingFactory : public IQXSettingFactory
{
public:
    explicit QXSettingFactory(QXSetting::Services const& services) : mServices(services) {}

    std::unique_ptr<IQXSetting> createSetting(Creation const& creation) override;
    // The economy is built after the factory; settings made from then on use it.
    void setEconomy(QXEconomyManager* economy) { mServices.economy = economy; }

private:
    QXSetting::Services mServices;
};
