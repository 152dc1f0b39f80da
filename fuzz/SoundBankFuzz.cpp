// Reads the bytes as a bank of the sound kit stand-in; a bank that reads is loaded into the kit
// (no output), every event is posted and the kit renders four seconds.
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitBank.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    SoundKitBank bank;
    if (!bank.read(data, size).empty())
        return 0;
    SoundKitStandInSetOutput(SoundKitMixer::Output::None);
    AkInitSettings settings;
    AkPlatformInitSettings platform;
    AK::SoundEngine::Init(&settings, &platform);
    AK::SoundEngine::RegisterGameObj(2);
    AkBankID id = 0;
    AK::SoundEngine::LoadBank(data, AkUInt32(size), AK_DEFAULT_POOL_ID, id);
    for (SoundKitEvent const& event : bank.events)
        AK::SoundEngine::PostEvent(event.id, 2);
    for (int frame = 0; frame < 120; ++frame)
        AK::SoundEngine::RenderAudio();
    AK::SoundEngine::Term();
    return 0;
}
