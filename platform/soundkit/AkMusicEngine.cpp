/*
 * Tracks whether the music engine is started and records its start and stop. Init needs a running
 * sound engine, so that one must be initialised first.
 */
#include "soundkit/AkMusicEngine.h"

#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitRecorder.h"

namespace
{
bool sAkMusicEngineStarted = false;
} // namespace

void AK::MusicEngine::GetDefaultInitSettings(AkMusicSettings& settings)
{
    settings = AkMusicSettings();
}

AKRESULT AK::MusicEngine::Init(AkMusicSettings* settings)
{
    // The settings are only tested for null; their values are not read.
    if (settings == nullptr || sAkMusicEngineStarted || !AK::SoundEngine::IsInitialized())
        return AK_Fail;
    sAkMusicEngineStarted = true;
    SoundKitRecorder::record("music Init");
    return AK_Success;
}

void AK::MusicEngine::Term()
{
    // A Term without a matching Init leaves no record.
    if (sAkMusicEngineStarted)
        SoundKitRecorder::record("music Term");
    sAkMusicEngineStarted = false;
}
