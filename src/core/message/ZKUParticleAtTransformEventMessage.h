#pragma once
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

class ZKUResourceName;
class ZKUTransform;

// "ParticleTriggerAtTransformEvent": start a particle system at a transform. The map holds
// "ParticleSystem", "Transform" and "ForceIdentity" (place the system without rotation).
class ZKUParticleAtTransformEventMessage : public ZKPropertyMapMessage
{
public:
    // Allocation bucket of these messages, their maps and values.
    static constexpr eAllocBucket kAllocBucketParticles = static_cast<eAllocBucket>(41);
    // The particle system's name read from XML is cut to this many characters.
    static constexpr unsigned long kMaxXMLNameLength = 99;

    ZKUParticleAtTransformEventMessage(ZKUTransform const& transform, ZKUResourceName const& particleSystem,
                                       bool forceIdentity);
    // Shares the map.
    explicit ZKUParticleAtTransformEventMessage(ZKURefCountedPtr<IZKPropertyMap> map);

    // A message over a shallow copy of the map.
    ZKUMessage* clone() const override;
    // The type id, then "ParticleSystem" (cut to kMaxXMLNameLength; empty when missing) and the
    // "Transform" of the first child element, or of the element itself when it has none.
    // "ForceIdentity" is not read.
    void loadXML(ZKUXMLNode const& node) override;

    // The invalid name when the map holds none.
    ZKUResourceName const& getParticleSystem() const;
    // The identity when the map holds no transform. With "ForceIdentity", the stored transform
    // loses its rotation first, in the map itself, and keeps its translation.
    ZKUTransform const& getTransform() const;
};
