#pragma once

class IZKSoundEmitter;

// Hands out the world's sound emitters.
class IZKSoundEmitterManager
{
public:
    virtual ~IZKSoundEmitterManager() = default;
    // An emitter that frees itself after one sound; null when none is free.
    virtual IZKSoundEmitter* getOneUseSoundEmitter() = 0;
};
