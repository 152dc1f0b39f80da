#pragma once
// Audio files held in memory (a clip inside a bank, a rendered WAV), decoded and encoded through
// libsndfile: 16-bit PCM WAV or Ogg Vorbis in, 16-bit PCM WAV out.
#include "console/Types.h"

#include <string>
#include <vector>

struct SoundKitPCM
{
    u32 sampleRate = 0;
    u16 channels = 0;
    // Interleaved by channel.
    std::vector<s16> samples;

    u64 frames() const { return channels == 0 ? 0 : samples.size() / channels; }
};

class SoundKitAudioFile
{
public:
    // Limits a clip is held to: rates the mixer takes, mono or stereo, at most a minute at 48 kHz.
    static constexpr u32 kMinRate = 8000;
    static constexpr u32 kMaxRate = 48000;
    static constexpr u16 kMaxChannels = 2;
    static constexpr u64 kMaxFrames = 60ull * 48000;

    // Decodes a whole file; empty when it is valid, otherwise why it is not.
    static std::string decode(u8 const* bytes, u64 size, SoundKitPCM& pcm);
    // Encodes the samples as a 16-bit PCM WAV file.
    static std::string encodeWAV(SoundKitPCM const& pcm, std::vector<u8>& bytes);
};
