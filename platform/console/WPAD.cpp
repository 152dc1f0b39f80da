#include "console/WPAD.h"

#include "console/KPAD.h"

#include <mutex>

namespace
{
// The initial values are also the reset state, since WPADStandInReset assigns a fresh Channel.
struct Channel
{
    s32 connection = WPAD_ERR_NO_CONTROLLER;
    s32 deviceKind = WPAD_DEV_CORE;
    WPADExtensionCallback extensionCallback = nullptr;
    u32 dpdMode = WPAD_DPD_OFF;
    u32 dataFormat = WPAD_FMT_CORE;
};

// Callbacks are called after the lock is released, so that they may call back into the library.
std::mutex gMutex;
Channel gChannels[WPAD_MAX_CONTROLLERS];
WPADAlloc gAlloc = nullptr;
WPADFree gFree = nullptr;

bool isChannel(s32 channel)
{
    return channel >= 0 && channel < WPAD_MAX_CONTROLLERS;
}
} // namespace

void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free)
{
    std::lock_guard lock(gMutex);
    gAlloc = alloc;
    gFree = free;
}

// The device kind is written even when no remote is connected, but left untouched for a channel
// out of range.
s32 WPADProbe(s32 channel, u32* deviceKind)
{
    if (!isChannel(channel))
    {
        return WPAD_ERR_NO_CONTROLLER;
    }
    std::lock_guard lock(gMutex);
    Channel const& c = gChannels[channel];
    if (deviceKind != nullptr)
    {
        *deviceKind = static_cast<u32>(c.deviceKind);
    }
    return c.connection;
}

WPADExtensionCallback WPADSetExtensionCallback(s32 channel, WPADExtensionCallback callback)
{
    if (!isChannel(channel))
    {
        return nullptr;
    }
    std::lock_guard lock(gMutex);
    // Read and replaced under one lock, so no other thread can slip a callback in between.
    WPADExtensionCallback const previous = gChannels[channel].extensionCallback;
    gChannels[channel].extensionCallback = callback;
    return previous;
}

void WPADControlDpd(s32 channel, u32 mode)
{
    if (!isChannel(channel))
    {
        return;
    }
    std::lock_guard lock(gMutex);
    gChannels[channel].dpdMode = mode;
}

void WPADSetDataFormat(s32 channel, u32 format)
{
    if (!isChannel(channel))
    {
        return;
    }
    std::lock_guard lock(gMutex);
    gChannels[channel].dataFormat = format;
}

void WPADStandInSetConnection(s32 channel, s32 state)
{
    if (!isChannel(channel))
    {
        return;
    }
    {
        std::lock_guard lock(gMutex);
        // Setting the same state again is silent, so the callback hears of changes only.
        if (gChannels[channel].connection == state)
        {
            return;
        }
        gChannels[channel].connection = state;
    }
    // The inner block has released the mutex by now. std::mutex is not recursive, so a callback
    // that called WPADProbe with it held would block itself.
    if (KPADConnectCallback callback = KPADStandInGetConnectCallback(channel))
    {
        callback(channel, state);
    }
}

void WPADStandInAttachExtension(s32 channel, s32 deviceKind)
{
    if (!isChannel(channel))
    {
        return;
    }
    WPADExtensionCallback callback = nullptr;
    {
        std::lock_guard lock(gMutex);
        gChannels[channel].deviceKind = deviceKind;
        // Copied under the lock and called after it. Unlike a connection, the same device kind set
        // twice is reported twice.
        callback = gChannels[channel].extensionCallback;
    }
    if (callback != nullptr)
    {
        callback(channel, deviceKind);
    }
}

u32 WPADStandInGetDpdMode(s32 channel)
{
    std::lock_guard lock(gMutex);
    return isChannel(channel) ? gChannels[channel].dpdMode : WPAD_DPD_OFF;
}

u32 WPADStandInGetDataFormat(s32 channel)
{
    std::lock_guard lock(gMutex);
    return isChannel(channel) ? gChannels[channel].dataFormat : WPAD_FMT_CORE;
}

bool WPADStandInHasAllocator()
{
    std::lock_guard lock(gMutex);
    // Both functions must be registered; one alone does not count.
    return gAlloc != nullptr && gFree != nullptr;
}

void WPADStandInReset()
{
    {
        std::lock_guard lock(gMutex);
        for (Channel& c : gChannels)
        {
            // Drops the extension callback without calling it, so a reset is not reported as a
            // change.
            c = Channel{};
        }
        gAlloc = nullptr;
        gFree = nullptr;
    }
    // Called with gMutex free, so it may use this library.
    KPADStandInReset();
}
