#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKSoundEmitter;
class IZKSoundEmitterManager;
class IZKSoundManager;
class IZKUGUIDGenerator;
class ZKStringToken;

// Makes sound emitters, each with a new GUID; the caller owns them.
class IZKSoundEmitterFactory
{
public:
    virtual ~IZKSoundEmitterFactory() = default;
    // The emitter the data's "Type" names, made from the data; null for a null map or an unknown type.
    virtual IZKSoundEmitter* createEmitterFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> data,
                                                          IZKSoundManager& sound,
                                                          IZKSoundEmitterManager& emitters,
                                                          IZKUGUIDGenerator& guids) const = 0;
    // An emitter without data of the type; null for a type that needs data.
    virtual IZKSoundEmitter* createEmitterFromTypeName(ZKStringToken const& type, IZKSoundManager& sound,
                                                       IZKUGUIDGenerator& guids) const = 0;
};
