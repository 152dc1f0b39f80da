/*
 * Ties a shape, a Bullet collision object and a list of keyed properties to one world object. The
 * constructor takes a reference on the shape and the destructor drops it, while the Bullet object
 * is owned outright and deleted with its owner. Its user pointer leads back here, which lets
 * fromBullet find the owner. Properties are searched linearly from the front.
 */
#include "physkit/hkpWorldObject.h"

#include "physkit/hkError.h"
#include "physkit/hkpShape.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <string>

namespace
{
constexpr int kPropertyReport = 0x6B50524F;
}

hkpWorldObject::hkpWorldObject(ObjectType type, hkpShape const* shape)
    : m_objectType(type), m_collidable(shape, &m_transform)
{
    m_collidable.m_owner = this;
    if (shape)
        shape->addReference();
}

hkpWorldObject::~hkpWorldObject()
{
    delete m_bullet;
    if (m_collidable.getShape())
        m_collidable.getShape()->removeReference();
}

void hkpWorldObject::setBulletObject(btCollisionObject* object)
{
    m_bullet = object;
    m_bullet->setUserPointer(this);
}

hkpWorldObject* hkpWorldObject::fromBullet(btCollisionObject const* object)
{
    // The cast is right only because setBulletObject stored a pointer of this same base type.
    return object ? static_cast<hkpWorldObject*>(object->getUserPointer()) : nullptr;
}

void hkpWorldObject::addProperty(hkUint32 key, hkpPropertyValue value)
{
    // An existing key keeps its old value; editProperty is the way to replace it.
    if (hasProperty(key))
    {
        std::string const message = "property " + std::to_string(key) + " is already on '" + m_name + "'";
        hkError::report(kPropertyReport, message.c_str());
        return;
    }
    m_properties.push_back({key, value});
}

hkpPropertyValue hkpWorldObject::getProperty(hkUint32 key) const
{
    for (hkpProperty const& p : m_properties)
        if (p.m_key == key)
            return p.m_value;
    // A missing key yields a default value, so only hasProperty can tell it from a stored equal
    // one.
    return {};
}

bool hkpWorldObject::hasProperty(hkUint32 key) const
{
    return std::any_of(m_properties.begin(), m_properties.end(), [key](hkpProperty const& p) { return p.m_key == key; });
}

void hkpWorldObject::editProperty(hkUint32 key, hkpPropertyValue value)
{
    for (hkpProperty& p : m_properties)
        if (p.m_key == key)
        {
            p.m_value = value;
            return;
        }
    // Reached only when the key is absent, so editing adds it without a report.
    m_properties.push_back({key, value});
}

void hkpWorldObject::removeProperty(hkUint32 key)
{
    // An absent key leaves an empty range to erase, so nothing changes.
    m_properties.erase(std::remove_if(m_properties.begin(), m_properties.end(),
                                      [key](hkpProperty const& p) { return p.m_key == key; }),
                       m_properties.end());
}
