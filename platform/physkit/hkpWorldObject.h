#pragma once
#include "physkit/hkReferencedObject.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpPropertyValue.h"

#include <string>
#include <vector>

class btCollisionObject;
class hkpWorld;

// What a world holds: a body or a phantom, with its collidable, name and properties.
class hkpWorldObject : public hkReferencedObject
{
public:
    enum ObjectType
    {
        OBJECT_ENTITY = 1,
        OBJECT_PHANTOM = 2,
    };

    ObjectType getObjectType() const { return m_objectType; }
    hkpWorld* getWorld() const { return m_world; }
    hkpCollidable const* getCollidable() const { return &m_collidable; }
    hkpCollidable* getCollidableRw() { return &m_collidable; }

    char const* getName() const { return m_name.c_str(); }
    void setName(char const* name) { m_name = name ? name : ""; }

    // A key already present is reported and keeps its value.
    void addProperty(hkUint32 key, hkpPropertyValue value);
    // 0 when the key is absent.
    hkpPropertyValue getProperty(hkUint32 key) const;
    bool hasProperty(hkUint32 key) const;
    // Changes the value of a present key; adds an absent one.
    void editProperty(hkUint32 key, hkpPropertyValue value);
    void removeProperty(hkUint32 key);
    std::vector<hkpProperty> const& getProperties() const { return m_properties; }

    // Internal to the kit.
    btCollisionObject* getBulletObject() const { return m_bullet; }
    void setWorld(hkpWorld* world) { m_world = world; }
    static hkpWorldObject* fromBullet(btCollisionObject const* object);

protected:
    hkpWorldObject(ObjectType type, hkpShape const* shape);
    ~hkpWorldObject() override;
    // Takes ownership of the simulation's object and points it back at this one.
    void setBulletObject(btCollisionObject* object);
    void setShapeOfCollidable(hkpShape const* shape) { m_collidable.m_shape = shape; }

    // The transform the collidable reads; subclasses keep it current.
    hkTransform m_transform;

private:
    ObjectType m_objectType;
    hkpCollidable m_collidable;
    hkpWorld* m_world = nullptr;
    btCollisionObject* m_bullet = nullptr;
    std::string m_name;
    std::vector<hkpProperty> m_properties;
};
