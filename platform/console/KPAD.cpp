/*
 * Keeps recent remote samples per channel in memory, with the connect callback and the parameters
 * a game sets. KPADStandInFeed puts samples into a channel's ring and KPADRead drains them;
 * parameters and callbacks are only stored and handed back, and change no sample. One mutex guards
 * all of this state, so feeding and reading may run on different threads. Neither needs KPADInit,
 * which only sets a flag.
 */
#include "console/KPAD.h"

#include "console/WPAD.h"

#include <mutex>

namespace
{
// Until a game sets them: no play, full sensitivity.
constexpr f32 kDefaultPlayRadius = 0.0f;
constexpr f32 kDefaultSensitivity = 1.0f;

struct Param
{
    f32 playRadius = kDefaultPlayRadius;
    f32 sensitivity = kDefaultSensitivity;
};

// A fixed ring of samples, so that reading and feeding never allocate.
struct Channel
{
    KPADStatus samples[KPAD_MAX_READ_BUFS] = {};
    u32 newest = 0; // index of the newest sample
    // Samples fed since the last read, at most KPAD_MAX_READ_BUFS.
    u32 count = 0;
    KPADConnectCallback connectCallback = nullptr;
    Param acc;
    Param pos;
};

// Not recursive: code holding it must not call another function that locks it.
std::mutex gMutex;
Channel gChannels[WPAD_MAX_CONTROLLERS];
bool gInitialised = false;

bool isChannel(s32 channel)
{
    return channel >= 0 && channel < WPAD_MAX_CONTROLLERS;
}

void storeParam(Param& param, f32 playRadius, f32 sensitivity)
{
    param.playRadius = playRadius;
    param.sensitivity = sensitivity;
}

void loadParam(Param const& param, f32* playRadius, f32* sensitivity)
{
    if (playRadius != nullptr)
    {
        *playRadius = param.playRadius;
    }
    if (sensitivity != nullptr)
    {
        *sensitivity = param.sensitivity;
    }
}
} // namespace

void KPADInit()
{
    std::lock_guard lock(gMutex);
    gInitialised = true;
}

s32 KPADRead(s32 channel, KPADStatus* samples, u32 count)
{
    if (!isChannel(channel) || samples == nullptr)
    {
        return 0;
    }
    std::lock_guard lock(gMutex);
    Channel& c = gChannels[channel];
    u32 const copied = count < c.count ? count : c.count;
    for (u32 i = 0; i < copied; ++i)
    {
        // Steps back from the newest slot; adding the ring size keeps the index from going below
        // zero. With newest 1 and i 3, (1 + 16 - 3) % 16 gives slot 14.
        samples[i] = c.samples[(c.newest + KPAD_MAX_READ_BUFS - i) % KPAD_MAX_READ_BUFS];
    }
    // Even a read with a count of 0 empties the queue. newest stays, so feeding carries on round
    // the ring.
    c.count = 0;
    return static_cast<s32>(copied);
}

void KPADSetConnectCallback(s32 channel, KPADConnectCallback callback)
{
    if (!isChannel(channel))
    {
        return;
    }
    std::lock_guard lock(gMutex);
    gChannels[channel].connectCallback = callback;
}

void KPADSetAccParam(s32 channel, f32 playRadius, f32 sensitivity)
{
    if (!isChannel(channel))
    {
        return;
    }
    std::lock_guard lock(gMutex);
    storeParam(gChannels[channel].acc, playRadius, sensitivity);
}

void KPADSetPosParam(s32 channel, f32 playRadius, f32 sensitivity)
{
    if (!isChannel(channel))
    {
        return;
    }
    std::lock_guard lock(gMutex);
    storeParam(gChannels[channel].pos, playRadius, sensitivity);
}

void KPADStandInFeed(s32 channel, KPADStatus const& sample)
{
    if (!isChannel(channel))
    {
        return;
    }
    std::lock_guard lock(gMutex);
    Channel& c = gChannels[channel];
    c.newest = (c.newest + 1) % KPAD_MAX_READ_BUFS;
    c.samples[c.newest] = sample;
    // In a full ring the write above has already replaced the oldest sample, so the count stays.
    if (c.count < KPAD_MAX_READ_BUFS)
    {
        ++c.count;
    }
}

KPADConnectCallback KPADStandInGetConnectCallback(s32 channel)
{
    if (!isChannel(channel))
    {
        return nullptr;
    }
    std::lock_guard lock(gMutex);
    // The lock ends on return, so the caller can run the callback without holding it.
    return gChannels[channel].connectCallback;
}

void KPADStandInGetAccParam(s32 channel, f32* playRadius, f32* sensitivity)
{
    std::lock_guard lock(gMutex);
    // A bad channel yields the defaults.
    loadParam(isChannel(channel) ? gChannels[channel].acc : Param{}, playRadius, sensitivity);
}

void KPADStandInGetPosParam(s32 channel, f32* playRadius, f32* sensitivity)
{
    std::lock_guard lock(gMutex);
    loadParam(isChannel(channel) ? gChannels[channel].pos : Param{}, playRadius, sensitivity);
}

bool KPADStandInIsInitialised()
{
    std::lock_guard lock(gMutex);
    return gInitialised;
}

void KPADStandInReset()
{
    std::lock_guard lock(gMutex);
    for (Channel& c : gChannels)
    {
        c = Channel{};
    }
    gInitialised = false;
}
