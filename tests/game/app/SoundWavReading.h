#pragma once
// Reading the sound the program rendered into a WAV file: the file's samples, RMS per 10 ms window,
// the windows where sound starts, where a sound starts to the sample, and how long it lasts.
#include "soundkit/SoundKitAudioFile.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

constexpr unsigned kSoundWavWindow = 480; // 10 ms at 48 kHz

// The file decoded, or the reason it is not.
inline std::string soundWavRead(std::filesystem::path const& path, SoundKitPCM& pcm)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return SoundKitAudioFile::decode(bytes.data(), bytes.size(), pcm);
}

// RMS per 10 ms window, full scale 1, of the channels' power together: a mono clip panned to the
// middle of a stereo pair keeps its level.
inline std::vector<double> soundWavWindows(SoundKitPCM const& pcm)
{
    std::vector<double> windows;
    for (u64 start = 0; start + kSoundWavWindow <= pcm.frames(); start += kSoundWavWindow)
    {
        double sum = 0.0;
        for (u64 i = start * pcm.channels; i < (start + kSoundWavWindow) * pcm.channels; ++i)
        {
            double const s = pcm.samples[i] / 32768.0;
            sum += s * s;
        }
        windows.push_back(std::sqrt(sum / kSoundWavWindow));
    }
    return windows;
}

// The windows where the sound rises above the threshold after a window below it.
inline std::vector<unsigned> soundWavOnsets(std::vector<double> const& windows, double threshold)
{
    std::vector<unsigned> onsets;
    for (unsigned i = 0; i < windows.size(); ++i)
        if (windows[i] > threshold && (i == 0 || windows[i - 1] <= threshold))
            onsets.push_back(i);
    return onsets;
}

// The first sample of the first channel above 1 % of full scale, searched from the window before
// the onset window on.
inline u64 soundWavFirstLoudSample(SoundKitPCM const& pcm, unsigned onset)
{
    u64 sample = (onset == 0 ? 0 : onset - 1) * u64(kSoundWavWindow);
    while (sample < pcm.frames() && std::abs(pcm.samples[sample * pcm.channels]) < 328)
        ++sample;
    return sample;
}

// Windows from the onset on until the sound falls to the threshold.
inline unsigned soundWavAudibleWindows(std::vector<double> const& windows, unsigned onset, double threshold)
{
    unsigned end = onset;
    while (end < windows.size() && windows[end] > threshold)
        ++end;
    return end - onset;
}
