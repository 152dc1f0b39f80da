#pragma once

class IZKSoundEmitter;

// Brings one emitter's view of the world up to date (obstruction, environment, ...).
class IZKSoundEffectOperator
{
public:
    virtual ~IZKSoundEffectOperator() = default;
    virtual void updateSoundEmitter(IZKSoundEmitter& emitter) = 0;
};
