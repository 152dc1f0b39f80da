#pragma once
#include "sound/IZKSoundEmitterFactory.h"

class IZKErrorHandler;

// Makes the emitters by their data's "Type": "SpotEmitter", "AreaEmitter" and "LinearEmitter", in
// allocation bucket 54. Another type makes none; data that cannot sound (an area without sounds, a
// line of fewer than two points) still makes its emitter, which stays silent or still. Each of
// these is reported to errors when given.
class ZKSoundEmitterFactory : public IZKSoundEmitterFactory
{
public:
    static constexpr int kAllocBucket = 54;

    explicit ZKSoundEmitterFactory(IZKErrorHandler* errors = nullptr) : mpErrors(errors) {}

    IZKSoundEmitter* createEmitterFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> data,
                                                  IZKSoundManager& sound, IZKSoundEmitterManager& emitters,
                                                  IZKUGUIDGenerator& guids) const override;
    // Only spot emitters are made without data.
    IZKSoundEmitter* createEmitterFromTypeName(ZKStringToken const& type, IZKSoundManager& sound,
                                               IZKUGUIDGenerator& guids) const override;

private:
    void report(IZKPropertyMap const& data, char const* problem) const;
    void checkData(IZKPropertyMap const& data, ZKStringToken const& type) const;

    IZKErrorHandler* mpErrors;
};
