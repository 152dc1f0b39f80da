/*
 * Chooses where sound goes, builds the matching sound manager through a short-lived factory,
 * starts it and reports what was loaded. The constructor fixes the output before the factory and
 * manager exist, and hands over the error handler before startup, so both are in place when
 * startup runs. The destructor deletes the motors first, writes the rendered sound while the
 * manager is still up, and then shuts the manager down and deletes it.
 */
#include "game/app/QXSoundServices.h"

#include "console/VI.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/ISALReportWriter.h"
#include "sound/ZKSoundManagerFactoryNull.h"
#include "sound/kit/ZKRemoteMotorsKit.h"
#include "sound/kit/ZKSoundManagerFactoryWii.h"
#include "sound/kit/ZKWWiseSoundManager.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitCommandLine.h"
#include "soundkit/SoundKitEngine.h"

#include <string>

QXSoundServices::QXSoundServices(IZKUMessageHandler& bus, IZKUGUIDGenerator& guids, IZKUTimekeeper const& timekeeper,
                                 IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem,
                                 IZKErrorHandler& errors, ISALReportWriter& reportWriter)
{
    bool const noAudio = SoundKitStandInNoAudio();
    // A given path outranks headless mode: with both, the output is Loopback; without a path, a
    // headless run gets None.
    char const* const audioOut = SoundKitStandInAudioOutPath();
    // Headless runs open no device: the sound is rendered to memory only when a file asks for it.
    SoundKitMixer::Output const output = audioOut != nullptr    ? SoundKitMixer::Output::Loopback
                                         : VIStandInIsHeadless() ? SoundKitMixer::Output::None
                                                                 : SoundKitMixer::Output::Device;
    SoundKitStandInSetOutput(output);
    IZKSoundManagerFactory* const factory =
        noAudio ? static_cast<IZKSoundManagerFactory*>(new (kAllocBucketGeneral) ZKSoundManagerFactoryNull(guids))
                : new (kAllocBucketGeneral) ZKSoundManagerFactoryWii(bus, guids, timekeeper);
    mpSoundManager = IZKSoundManager::createSoundMgr(*factory, resourceManager);
    // The factory serves this one creation; the manager it made belongs to this object, which
    // deletes it at the end.
    delete factory;
    // Null when the manager is not the kit's; it then gets no error handler and is reported with 0
    // banks.
    auto* const kitManager = dynamic_cast<ZKWWiseSoundManager*>(mpSoundManager);
    if (kitManager != nullptr)
    {
        kitManager->setErrorHandler(&errors);
    }
    mpSoundManager->startup(resourceManager, fileSystem, nullptr);
    mpMotors = new (kAllocBucketGeneral) ZKRemoteMotorsKit();

    std::string banks;
    unsigned int bankCount = 0;
    if (kitManager != nullptr)
    {
        for (ZKStringToken const& bank : kitManager->getBankManager().getLoadedSoundBankNames())
        {
            banks += (bankCount++ == 0 ? "" : ", ") + std::string(bank.getStr().c_str());
        }
    }
    SoundKitEngine const* const engine = SoundKitStandInEngine();
    // Without an engine the line says "none" and 0 events, whatever output was chosen above.
    std::string const where = noAudio || engine == nullptr || output == SoundKitMixer::Output::None ? "none"
                              : output == SoundKitMixer::Output::Loopback ? "loopback " + std::string(audioOut)
                                                                          : "device";
    std::string const line = "Sound: " + std::to_string(bankCount) + " banks loaded [" + banks + "], " +
                             std::to_string(noAudio || engine == nullptr ? 0 : engine->eventCount()) +
                             " events, output " + where;
    reportWriter.addReportLine(line.c_str());
}

IZKRemoteMotors& QXSoundServices::getRemoteMotors() const
{
    return *mpMotors;
}

QXSoundServices::~QXSoundServices()
{
    delete mpMotors;
    char const* const audioOut = SoundKitStandInAudioOutPath();
    // Without an engine there is no rendered sound to write, so a path alone is not enough.
    bool const loopback = audioOut != nullptr && SoundKitStandInEngine() != nullptr;
    if (loopback)
    {
        SoundKitStandInWriteWAV(audioOut);
    }
    mpSoundManager->shutdown();
    delete mpSoundManager;
}
