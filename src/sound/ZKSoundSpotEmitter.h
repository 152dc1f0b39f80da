#pragma once
#include "sound/ZKSoundEmitterBase.h"

// An emitter at a fixed point.
class ZKSoundSpotEmitter : public ZKSoundEmitterBase
{
public:
    static constexpr int kType = 0;

    // Receives obstruction updates and sends its position at once.
    ZKSoundSpotEmitter(ZKURefCountedPtr<IZKPropertyMap> data, IZKSoundManager& sound, unsigned int guid);
    // Without data: sends nothing until moved and receives no obstruction updates.
    ZKSoundSpotEmitter(IZKSoundManager& sound, unsigned int guid) : ZKSoundEmitterBase(sound, guid) {}

    void update(float) override {}
    int getType() const override { return kType; }
};
