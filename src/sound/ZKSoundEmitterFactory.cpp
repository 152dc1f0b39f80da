#include "sound/ZKSoundEmitterFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "sound/ZKSoundSpotEmitter.h"

namespace
{
ZKStringToken const& spotEmitterType()
{
    static ZKStringToken const sType("SpotEmitter");
    return sType;
}
} // namespace

IZKSoundEmitter* ZKSoundEmitterFactory::createEmitterFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> data,
                                                                     IZKSoundManager& sound,
                                                                     IZKSoundEmitterManager&,
                                                                     IZKUGUIDGenerator& guids) const
{
    if (!data || data->getStringToken(kTypeToken) != spotEmitterType())
    {
        return nullptr;
    }
    return new (static_cast<eAllocBucket>(kAllocBucket)) ZKSoundSpotEmitter(data, sound, guids.generateID());
}

IZKSoundEmitter* ZKSoundEmitterFactory::createEmitterFromTypeName(ZKStringToken const& type,
                                                                  IZKSoundManager& sound,
                                                                  IZKUGUIDGenerator& guids) const
{
    if (type != spotEmitterType())
    {
        return nullptr;
    }
    return new (static_cast<eAllocBucket>(kAllocBucket)) ZKSoundSpotEmitter(sound, guids.generateID());
}
