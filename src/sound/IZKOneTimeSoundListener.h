#pragma once

class IZKSoundEmitter;

// Told when a one-time emitter of the emitter manager comes back to its pool.
class IZKOneTimeSoundListener
{
public:
    virtual ~IZKOneTimeSoundListener() = default;
    virtual void notifyOneTimeEmitterUsageStop(IZKSoundEmitter const* emitter) = 0;
};
