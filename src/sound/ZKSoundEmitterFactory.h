#pragma once
#include "sound/IZKSoundEmitterFactory.h"

// Makes the spot emitters ("SpotEmitter"), in allocation bucket 54. Area and linear emitters have
// no class yet: their type names give null, as any unknown type does.
class ZKSoundEmitterFactory : public IZKSoundEmitterFactory
{
public:
    static constexpr int kAllocBucket = 54;

    IZKSoundEmitter* createEmitterFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> data,
                                                  IZKSoundManager& sound, IZKSoundEmitterManager& emitters,
                                                  IZKUGUIDGenerator& guids) const override;
    IZKSoundEmitter* createEmitterFromTypeName(ZKStringToken const& type, IZKSoundManager& sound,
                                               IZKUGUIDGenerator& guids) const override;
};
