/*
 * Turns clips into OpenAL buffers, voices into sources and environments into reverbs on effect
 * slots, all in the one context that open makes current. While there is no context the calls do
 * nothing or return 0, so a mixer without output can be driven the same way. A source ends at once
 * through stop, or through release, which queues it until render finds it stopped. In loopback,
 * render also appends one game frame of samples to the recording.
 */
#include "soundkit/SoundKitMixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>

SoundKitMixer::~SoundKitMixer()
{
    close();
}

std::string SoundKitMixer::open(Output output)
{
    // Opening again starts afresh: the old context and what belongs to it go first, then the
    // recording is emptied.
    close();
    mRendered = SoundKitPCM{kRate, 2, {}};
    if (output == Output::None)
        return {};
    mDevice = output == Output::Loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (mDevice == nullptr)
        return output == Output::Loopback ? "OpenAL Soft has no loopback device" : "no audio device";
    // A loopback device has no hardware to take a format from, so the context is told one: 16-bit
    // stereo at kRate, the layout in which render stores its samples.
    ALCint const loopback[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               ALCint(kRate),
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_MAX_AUXILIARY_SENDS,
                               ALCint(kMaxSends),
                               0};
    ALCint const device[] = {ALC_MAX_AUXILIARY_SENDS, ALCint(kMaxSends), 0};
    mContext = alcCreateContext(mDevice, output == Output::Loopback ? loopback : device);
    if (mContext == nullptr || alcMakeContextCurrent(mContext) != ALC_TRUE)
    {
        close();
        return "OpenAL refused a context";
    }
    // Attenuation is the kit's own (the bank's curves); OpenAL only pans.
    alDistanceModel(AL_NONE);
    alGenFilters(1, &mLowPass);
    alFilteri(mLowPass, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alGenFilters(1, &mSendGain);
    alFilteri(mSendGain, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    // OpenAL holds its first error until it is read, so this one check covers all the calls since
    // the context was made.
    if (alGetError() != AL_NO_ERROR)
    {
        close();
        return "OpenAL Soft has no low-pass filter";
    }
    // Set last, so after a failed open the output is still None, as close left it.
    mOutput = output;
    return {};
}

void SoundKitMixer::close()
{
    // Sources, effect slots and filters belong to the context, so they are deleted while it is
    // still current; the context goes next and its device last.
    for (u32 source : mReleased)
        stop(source);
    mReleased.clear();
    // removeReverb erases the entry it is given, so the loop takes the last one each time instead
    // of walking the vector.
    while (!mReverbs.empty())
        removeReverb(mReverbs.back().first);
    if (mLowPass != 0)
        alDeleteFilters(1, &mLowPass);
    if (mSendGain != 0)
        alDeleteFilters(1, &mSendGain);
    // Zeroed names and null pointers make a second close harmless, as when the destructor follows
    // a failed open.
    mLowPass = 0;
    mSendGain = 0;
    if (mContext != nullptr)
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(mContext);
    }
    if (mDevice != nullptr)
        alcCloseDevice(mDevice);
    mContext = nullptr;
    mDevice = nullptr;
    mOutput = Output::None;
}

u32 SoundKitMixer::addBuffer(SoundKitPCM const& pcm)
{
    if (mContext == nullptr)
        return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes over all channels, and OpenAL copies the samples, so the clip need not
    // outlive the call.
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 ALsizei(pcm.samples.size() * sizeof(s16)), ALsizei(pcm.sampleRate));
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void SoundKitMixer::removeBuffer(u32 buffer)
{
    if (mContext != nullptr && buffer != 0)
        alDeleteBuffers(1, &buffer);
}

u32 SoundKitMixer::play(u32 buffer, bool positional, bool looping)
{
    if (mContext == nullptr || buffer == 0)
        return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alSourcei(source, AL_BUFFER, ALint(buffer));
    // A sound without a position is placed relative to the listener, so it stays put in the ears
    // however the listener moves.
    alSourcei(source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    return source;
}

// The source's name is deleted too, so the caller must not use it afterwards.
void SoundKitMixer::stop(u32 source)
{
    if (mContext != nullptr && source != 0)
    {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
}

void SoundKitMixer::release(u32 source)
{
    // A looping source does not stop by itself, so released here it would stay queued until close.
    if (mContext != nullptr && source != 0)
        mReleased.push_back(source);
}

void SoundKitMixer::setPaused(u32 source, bool paused)
{
    if (mContext == nullptr || source == 0)
        return;
    // Playing a paused source resumes it where it was; playing one that is already playing starts
    // it over, so unpause only what was paused.
    if (paused)
        alSourcePause(source);
    else
        alSourcePlay(source);
}

void SoundKitMixer::setGain(u32 source, f32 gain, f32 highGain)
{
    if (mContext == nullptr || source == 0)
        return;
    alSourcef(source, AL_GAIN, gain);
    // A source keeps a copy of the filter's settings, so the one filter serves every source.
    alFilterf(mLowPass, AL_LOWPASS_GAIN, 1.0f);
    alFilterf(mLowPass, AL_LOWPASS_GAINHF, highGain);
    alSourcei(source, AL_DIRECT_FILTER, highGain < 1.0f ? ALint(mLowPass) : ALint(AL_FILTER_NULL));
}

void SoundKitMixer::setPitch(u32 source, f32 pitch)
{
    if (mContext != nullptr && source != 0)
        alSourcef(source, AL_PITCH, pitch);
}

void SoundKitMixer::setPosition(u32 source, AkVector const& position)
{
    if (mContext != nullptr && source != 0)
        alSource3f(source, AL_POSITION, position.X, position.Y, position.Z);
}

u32 SoundKitMixer::addReverb(f32 decaySeconds, f32 gain, f32 highRatio)
{
    if (mContext == nullptr)
        return 0;
    ALuint effect = 0;
    ALuint slot = 0;
    alGenEffects(1, &effect);
    alEffecti(effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    alEffectf(effect, AL_REVERB_DECAY_TIME, decaySeconds);
    alEffectf(effect, AL_REVERB_GAIN, gain);
    alEffectf(effect, AL_REVERB_DECAY_HFRATIO, highRatio);
    alGenAuxiliaryEffectSlots(1, &slot);
    alAuxiliaryEffectSloti(slot, AL_EFFECTSLOT_EFFECT, ALint(effect));
    // One check covers the whole setup. On refusal both names are given back, and the extra
    // alGetError drops any error the deletions raise, so that the next call's check does not
    // report it.
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteAuxiliaryEffectSlots(1, &slot);
        alDeleteEffects(1, &effect);
        alGetError();
        return 0;
    }
    mReverbs.emplace_back(slot, effect);
    return slot;
}

void SoundKitMixer::removeReverb(u32 reverb)
{
    auto found =
        std::find_if(mReverbs.begin(), mReverbs.end(), [reverb](auto const& r) { return r.first == reverb; });
    if (found == mReverbs.end())
        return;
    // Both names are copied out because erasing the entry invalidates the iterator.
    ALuint slot = found->first;
    ALuint effect = found->second;
    mReverbs.erase(found);
    alDeleteAuxiliaryEffectSlots(1, &slot);
    alDeleteEffects(1, &effect);
}

void SoundKitMixer::setSend(u32 source, u32 send, u32 reverb, f32 gain)
{
    if (mContext == nullptr || source == 0 || send >= kMaxSends)
        return;
    // As with the low-pass, the source keeps a copy of the filter's settings.
    alFilterf(mSendGain, AL_LOWPASS_GAIN, gain);
    alFilterf(mSendGain, AL_LOWPASS_GAINHF, 1.0f);
    // Slot, send number and filter are set in one call; clearing a send puts null in for both slot
    // and filter, so the gain no longer matters.
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, reverb != 0 ? ALint(reverb) : ALint(AL_EFFECTSLOT_NULL),
               ALint(send), reverb != 0 ? ALint(mSendGain) : ALint(AL_FILTER_NULL));
}

void SoundKitMixer::setListener(AkListenerPosition const& listener)
{
    if (mContext == nullptr)
        return;
    AkVector const& f = listener.OrientationFront;
    AkVector const& t = listener.OrientationTop;
    // OpenAL takes the front vector first, then the up vector.
    ALfloat const orientation[] = {f.X, f.Y, f.Z, t.X, t.Y, t.Z};
    alListener3f(AL_POSITION, listener.Position.X, listener.Position.Y, listener.Position.Z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundKitMixer::render()
{
    if (mOutput == Output::Loopback)
    {
        size_t start = mRendered.samples.size();
        // Two samples a frame make 3200 more per call, a thirtieth of a second. The start is kept
        // as an index because resizing may move the storage; the render call below counts frames,
        // not samples.
        mRendered.samples.resize(start + kFramesPerRender * 2);
        alcRenderSamplesSOFT(mDevice, mRendered.samples.data() + start, ALCsizei(kFramesPerRender));
    }
    // Finished sources go back whatever the output, or a device run would use them all up.
    std::erase_if(mReleased,
                  [this](u32 source)
                  {
                      // Starting from stopped means a source whose state OpenAL cannot give is
                      // dropped from the queue, not kept for good.
                      ALint state = AL_STOPPED;
                      alGetSourcei(source, AL_SOURCE_STATE, &state);
                      if (state == AL_STOPPED)
                          stop(source);
                      return state == AL_STOPPED;
                  });
}
