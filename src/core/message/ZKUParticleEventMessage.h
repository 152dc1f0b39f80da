#pragma once
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

class ZKStringToken;
class ZKUResourceName;

// "ParticleTriggerEvent": start a particle system at a bone of an entity. The map holds "GUID",
// "BoneName" and "ParticleSystem".
class ZKUParticleEventMessage : public ZKPropertyMapMessage
{
public:
    // Allocation bucket of these messages, their maps and values.
    static constexpr eAllocBucket kAllocBucketParticles = static_cast<eAllocBucket>(41);

    ZKUParticleEventMessage(unsigned int guid, ZKStringToken const& boneName,
                            ZKUResourceName const& particleSystem);
    // Shares the map.
    explicit ZKUParticleEventMessage(ZKURefCountedPtr<IZKPropertyMap> map);

    // A message sharing this one's map: changes to either map are seen by both.
    ZKUMessage* clone() const override;
};
