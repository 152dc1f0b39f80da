/*
 * Checks voice descriptions and renders them into 16-bit mono samples. mix adds each voice's
 * samples, scaled by its amplitude and envelope, into one buffer of doubles and converts the sum
 * at the end. It does no checking of its own, so check must have passed each voice first.
 */
#include "SoundBankSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::string SoundBankSynth::check(SoundBankVoice const& voice)
{
    // The ranges are written as negated conditions so that NaN, which fails each comparison, is
    // rejected too.
    if (!(voice.start >= 0.0 && voice.start <= 50.0 && voice.duration > 0.0 && voice.duration <= 10.0))
        return "start must be 0 to 50 s and duration above 0 up to 10 s";
    if (!(voice.amplitude >= 0.0 && voice.amplitude <= 1.0 && voice.sustain >= 0.0 && voice.sustain <= 1.0))
        return "amplitude and sustain must be 0 to 1";
    if (!(voice.attack >= 0.0 && voice.decay >= 0.0 && voice.release >= 0.0))
        return "attack, decay and release must not be negative";
    bool pitched = voice.kind != SoundBankVoice::Kind::Noise;
    double top = kRate / 2.0;
    if (pitched && !(voice.frequency > 0.0 && voice.frequency < top))
        return "frequency must be above 0 and below 24000 Hz";
    if (voice.kind == SoundBankVoice::Kind::Chirp && !(voice.endFrequency > 0.0 && voice.endFrequency < top))
        return "a chirp's end frequency must be above 0 and below 24000 Hz";
    return {};
}

double SoundBankSynth::envelope(SoundBankVoice const& voice, double t)
{
    double releaseStart = voice.duration - voice.release;
    double level = voice.sustain;
    // An attack or decay of 0 skips its branch, so neither division is by zero.
    if (t < voice.attack)
        level = t / voice.attack;
    else if (t < voice.attack + voice.decay)
        level = 1.0 - (1.0 - voice.sustain) * (t - voice.attack) / voice.decay;
    // The release scales whatever level was reached: with duration 0.1 and release 0.02, a t of
    // 0.09 halves it.
    if (t > releaseStart && voice.release > 0.0)
        level *= std::max(0.0, (voice.duration - t) / voice.release);
    return level;
}

SoundKitPCM SoundBankSynth::mix(std::vector<SoundBankVoice> const& voices)
{
    double length = 0.0;
    for (SoundBankVoice const& voice : voices)
        length = std::max(length, voice.start + voice.duration);
    std::vector<double> sum(size_t(std::ceil(length * kRate)), 0.0);
    for (SoundBankVoice const& voice : voices)
    {
        size_t first = size_t(voice.start * kRate);
        size_t count = size_t(voice.duration * kRate);
        double phase = 0.0;
        u32 noise = voice.seed;
        for (size_t i = 0; i < count && first + i < sum.size(); ++i)
        {
            double t = double(i) / kRate;
            double value = 0.0;
            if (voice.kind == SoundBankVoice::Kind::Noise)
            {
                noise = noise * 1103515245u + 12345u;
                // The top 24 bits give 0 to 16777215, mapped to -1 up to just below 1.
                value = double(noise >> 8) / double(1u << 23) - 1.0;
            }
            else
            {
                double pitch =
                    voice.kind == SoundBankVoice::Kind::Chirp
                        ? voice.frequency + (voice.endFrequency - voice.frequency) * t / voice.duration
                        : voice.frequency;
                value = std::sin(phase);
                // Adding up the phase keeps the sine continuous while a chirp's pitch moves.
                phase += 2.0 * std::numbers::pi * pitch / kRate;
            }
            sum[first + i] += value * voice.amplitude * envelope(voice, t);
        }
    }
    SoundKitPCM pcm{kRate, 1, {}};
    // Overlapping voices can sum past 1, so the total is clamped before scaling to plus or minus
    // 32767.
    for (double value : sum)
        pcm.samples.push_back(s16(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0)));
    return pcm;
}
