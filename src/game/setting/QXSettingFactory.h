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
    // So are the sounds: settings made from then on give their entities sound-emitter attachments.
    void setSounds(IZKSoundManager& sound, IZKSoundEmitterManager& emitters, IZKSoundEmitterFactory const& factory)
    {
        mServices.sound = &sound;
        mServices.soundEmitters = &emitters;
        mServices.soundEmitterFactory = &factory;
    }

    // And the input root, which every place resets when its load completes.
    void setInputInitializer(QXInputInitializer* input) { mServices.input = input; }

private:
    QXSetting::Services mServices;
};
