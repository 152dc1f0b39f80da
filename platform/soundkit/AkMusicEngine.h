#pragma once
// The sound kit's music engine, started after the sound engine and stopped before it.
#include "soundkit/AkTypes.h"

struct AkMusicSettings
{
    f32 fStreamingLookAheadRatio = 1.0f;
};

namespace AK::MusicEngine
{
void GetDefaultInitSettings(AkMusicSettings& settings);
// Fails while the sound engine is not initialised or the music engine already is.
AKRESULT Init(AkMusicSettings* settings);
void Term();
} // namespace AK::MusicEngine
