#pragma once
// Sounds made from short descriptions: tones, chirps and noise bursts, each shaped by an ADSR
// envelope and placed in time, mixed into one mono clip.
#include "soundkit/SoundKitAudioFile.h"

#include <string>
#include <vector>

struct SoundBankVoice
{
    enum class Kind
    {
        Tone,
        Chirp,
        Noise,
    };
    Kind kind = Kind::Tone;
    double start = 0.0;    // seconds into the clip
    double duration = 0.1; // seconds, release included
    double amplitude = 0.5;
    double frequency = 440.0;  // Tone; Chirp starts here
    double endFrequency = 0.0; // Chirp ends here
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0; // level after the decay, 0 to 1
    double release = 0.005;
    u32 seed = 1; // Noise
};

class SoundBankSynth
{
public:
    static constexpr u32 kRate = 48000;
    // Empty when every voice is sound (positive length and pitch, amplitudes 0 to 1), else why not.
    static std::string check(SoundBankVoice const& voice);
    static SoundKitPCM mix(std::vector<SoundBankVoice> const& voices);

private:
    static double envelope(SoundBankVoice const& voice, double t);
};
