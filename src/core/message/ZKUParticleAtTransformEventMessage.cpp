/*
 * Keeps the data of a particle start request in a property map instead of in members, so values
 * set by code, read from XML or brought in with a shared map are all reached through the same
 * keys. The constructors look the type id up by name, which needs the name registered beforehand.
 * The getters read the map back and fall back to shared defaults when an entry is missing.
 */
#include "core/message/ZKUParticleAtTransformEventMessage.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUWideAttributeReader.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
unsigned int atTransformEventTypeId()
{
    static ZKStringToken const sName("ParticleTriggerAtTransformEvent");
    // Only the token is kept between calls. The id is looked up each time, so it stays right if
    // the manager is shut down and filled again; an unregistered name gives 0.
    return ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(sName);
}

ZKUXMLNode const* firstChildElement(ZKUXMLNode const& node)
{
    // Other node types, such as text between the tags, are stepped over.
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (child->getType() == ZKUXMLNode::ELEMENT)
        {
            return child;
        }
    }
    return nullptr;
}
} // namespace

ZKUParticleAtTransformEventMessage::ZKUParticleAtTransformEventMessage(ZKUTransform const& transform,
                                                                       ZKUResourceName const& particleSystem,
                                                                       bool forceIdentity)
    : ZKPropertyMapMessage(atTransformEventTypeId(),
                           ZKPropertyMapFactory().createPropertyMap(kAllocBucketParticles))
{
    if (ZKURefCountedPtr<IZKPropertyMap> const map = getVal())
    {
        map->setProperty(kParticleSystemToken, particleSystem, kAllocBucketParticles);
        map->setProperty(kTransformToken, transform, kAllocBucketParticles);
        map->setProperty(kForceIdentityToken, forceIdentity, kAllocBucketParticles);
    }
}

ZKUParticleAtTransformEventMessage::ZKUParticleAtTransformEventMessage(ZKURefCountedPtr<IZKPropertyMap> map)
    : ZKPropertyMapMessage(atTransformEventTypeId(), map)
{
}

ZKUMessage* ZKUParticleAtTransformEventMessage::clone() const
{
    // The clone gets its own map, so setting a property on one message does not change the other.
    return new (kAllocBucketParticles) ZKUParticleAtTransformEventMessage(clonePropMap());
}

void ZKUParticleAtTransformEventMessage::loadXML(ZKUXMLNode const& node)
{
    ZKUMessage::loadXML(node);
    ZKURefCountedPtr<IZKPropertyMap> const map = getVal();
    if (!map)
    {
        return;
    }
    // Zero-filled, with one place more than the longest name for the terminator; a first character
    // still 0 after the read means there is no name.
    char16_t name[kMaxXMLNameLength + 1] = {};
    ZKUWideAttributeReader::read(node, kParticleSystemToken.getToken(), name, kMaxXMLNameLength + 1);
    map->setProperty(kParticleSystemToken, name[0] != 0 ? ZKUResourceName(name) : ZKUResourceName(),
                     kAllocBucketParticles);
    ZKUXMLNode const* const child = firstChildElement(node);
    ZKUTransform transform;
    transform.loadXMLData(child != nullptr ? child : &node);
    map->setProperty(kTransformToken, transform, kAllocBucketParticles);
}

ZKUResourceName const& ZKUParticleAtTransformEventMessage::getParticleSystem() const
{
    ZKURefCountedPtr<IZKPropertyMap> const map = getVal();
    // Both branches are references, so no temporary is made. The result refers to a value held
    // elsewhere and should not outlive the message's map.
    return map ? map->getPropertyConst<ZKUResourceName>(kParticleSystemToken,
                                                        ZKUResourceName::sInvalidResourceName)
               : ZKUResourceName::sInvalidResourceName;
}

// Although const, this can write to the map, so other messages sharing that map see the change as
// well.
ZKUTransform const& ZKUParticleAtTransformEventMessage::getTransform() const
{
    ZKURefCountedPtr<IZKPropertyMap> const map = getVal();
    ZKUTransform* const stored = map ? map->getPropertyPointer<ZKUTransform>(kTransformToken) : nullptr;
    if (stored == nullptr)
    {
        return ZKUTransform::identity();
    }
    if (map->getBool(kForceIdentityToken, false))
    {
        // Taken by value before makeIdentity overwrites it: a rotated transform at (1, 2, 3) ends
        // up unrotated at (1, 2, 3).
        ZKUVector3 const translation = stored->getTranslation();
        stored->makeIdentity();
        stored->setTranslation(translation);
    }
    return *stored;
}
