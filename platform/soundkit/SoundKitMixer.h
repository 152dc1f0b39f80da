#pragma once
// The sound kit stand-in's output over OpenAL Soft: clips become buffers, voices become sources.
// Played live through the default device, or rendered through the loopback device one game frame
// of 48 kHz stereo samples at a time, kept for a WAV file; or nothing is opened at all.
#include "soundkit/AkTypes.h"
#include "soundkit/SoundKitAudioFile.h"

#include <string>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

class SoundKitMixer
{
public:
    enum class Output
    {
        None,
        Device,
        Loopback,
    };
    static constexpr u32 kRate = 48000;
    static constexpr u32 kFramesPerRender = 1600;
    // Environments a voice is sent to at once.
    static constexpr u32 kMaxSends = 4;

    SoundKitMixer() = default;
    SoundKitMixer(SoundKitMixer const&) = delete;
    SoundKitMixer& operator=(SoundKitMixer const&) = delete;
    ~SoundKitMixer();

    // Empty when the output is open (None always opens), otherwise why it is not.
    std::string open(Output output);
    void close();
    Output output() const { return mOutput; }

    // OpenAL names; 0 when nothing is open or OpenAL refused.
    u32 addBuffer(SoundKitPCM const& pcm);
    void removeBuffer(u32 buffer);
    u32 play(u32 buffer, bool positional, bool looping = false);
    void stop(u32 source);
    // A source whose clip has played out is let finish its last samples, then deleted.
    void release(u32 source);
    void setPaused(u32 source, bool paused);
    // Gain of the source, and of its high frequencies on top (1 passes them, towards 0 muffles).
    void setGain(u32 source, f32 gain, f32 highGain = 1.0f);
    void setPosition(u32 source, AkVector const& position);
    // Playback speed and pitch together: 2 an octave up, 0.5 an octave down.
    void setPitch(u32 source, f32 pitch);
    // A reverb on an auxiliary effect slot of its own (EFX); 0 when nothing is open or OpenAL refused.
    u32 addReverb(f32 decaySeconds, f32 gain, f32 highRatio);
    void removeReverb(u32 reverb);
    // Sends the source to the reverb at the gain on one of its kMaxSends sends; reverb 0 clears the send.
    void setSend(u32 source, u32 send, u32 reverb, f32 gain);
    void setListener(AkListenerPosition const& listener);

    // Loopback: renders one game frame of samples and keeps them.
    void render();
    // Interleaved stereo samples rendered since the output opened.
    SoundKitPCM const& rendered() const { return mRendered; }

private:
    Output mOutput = Output::None;
    ALCdevice_struct* mDevice = nullptr;
    ALCcontext_struct* mContext = nullptr;
    SoundKitPCM mRendered;
    std::vector<u32> mReleased;
    // One low-pass filter, set anew for each source whose high frequencies it muffles, and one for the
    // gain of each send.
    u32 mLowPass = 0;
    u32 mSendGain = 0;
    // Each reverb's slot and the effect loaded in it.
    std::vector<std::pair<u32, u32>> mReverbs;
};
