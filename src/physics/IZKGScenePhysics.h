#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/value/ZKUMapImpl.h"

#include <deque>

class ZKStringToken;
class hkaRagdollInstance;
class hkpConstraintInstance;
class hkpRigidBody;
struct hkRootLevelContainer;

// The kit's world-object property keys that mark a scene's bodies (triggers, surfaces, queries).
enum ZKCustomShapeProperties : int;

// The rigid bodies and constraints a scene file gives an entity, with the scene's measured size.
class IZKGScenePhysics
{
public:
    using BodyList = std::deque<hkpRigidBody*, ZKAllocator<hkpRigidBody*, static_cast<eAllocBucket>(15)>>;
    using ShapeMap = ZKUMapImpl<unsigned int, hkpRigidBody*, static_cast<eAllocBucket>(15)>;

    virtual ~IZKGScenePhysics() = default;

    virtual void loadPhysicsData(hkRootLevelContainer const& root) = 0;
    // Drops the bodies and constraints.
    virtual void unload() = 0;
    // The body of that name, or null.
    virtual hkpRigidBody* findRigidBody(ZKStringToken const& name) const = 0;
    virtual hkpRigidBody* getRigidBody(unsigned int index) const = 0;
    virtual unsigned int getRigidBodyCount() const = 0;
    // Appends the bodies that carry the property; true when there was one.
    virtual bool getZKCustomShapeList(BodyList& out, ZKCustomShapeProperties property) const = 0;
    // Fills the map with the bodies of the collision layer; true when there was one.
    virtual bool getShapeList(ShapeMap& out, eZKCollisionLayer layer) const = 0;
    virtual unsigned int getConstraintCount() const = 0;
    virtual hkpConstraintInstance* getConstraintInstance(unsigned int index) const = 0;
    virtual float getVolume() const = 0;
    virtual ZKUVector3 getAABBHalfExtents() const = 0;
    // The scene's ragdoll, whose bodies are the scene's; null without one.
    virtual hkaRagdollInstance* getRagdollInstance() const { return nullptr; }
};
