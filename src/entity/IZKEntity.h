#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSafeHandled.h"
#include "core/math/ZKUTransform.h"
#include "entity/IZKIdentifiable.h"
#include "entity/IZKSkeleton.h"
#include "property/value/IZKPropertyMap.h"

class IZKPropertyVector;
class IZKWorldRayCast;
class ZKStringToken;
class ZKUnicodeString;

// An object in the world. An entity is its instance property map, which also holds its
// components and its controllers' data under well-known keys, dressed with identity, a world
// transform, a query-shape transform and bone queries. It is held by counted pointers, handles
// and safe pointers; safe pointers read null once it is destroyed.
class IZKEntity : public IZKPropertyMap, public ZKUSafeHandled, public IZKIdentifiable, public IZKSkeleton
{
public:
    ~IZKEntity() override = default;

    // The GUID, fixed at construction; 0 for none.
    unsigned int getId() const override = 0;
    // The "Name" and "DescriptionName" the map held at construction.
    virtual ZKStringToken const& getName() const = 0;
    virtual ZKUnicodeString const& getDescriptionName() const = 0;
    // The instance map with "Transform" brought up to date, as a new reference.
    virtual ZKURefCountedPtr<IZKPropertyMap> getSavedPropertyMap() = 0;
    // The map the entity was built on; no reference is taken.
    virtual IZKPropertyMap* getInstancePropertyMap() = 0;

    virtual ZKUVector3 getWorldTranslation() const = 0;
    // Moves the entity; physics is always told.
    virtual void setWorldTranslation(ZKUVector3 const& position) = 0;
    virtual ZKUTransform const& getWorldTransform() const = 0;
    virtual void setWorldTransform(ZKUTransform const& transform, bool notifyPhysics) = 0;
    // Places the entity at the map's "Transform", else at its "Position" turned by "Yaw".
    virtual void initializeStartingPosition() = 0;
    // Applies each rigid-body map of the list to the physics component; the last "MotionType"
    // among them becomes the entity's.
    virtual void updatePhysicsProperties(ZKURefCountedPtr<IZKPropertyVector> const& rigidBodies) = 0;

    virtual ZKUTransform& getQueryShapeTransform() = 0;
    virtual void setQueryShapeTransform(ZKUTransform const& transform) = 0;
    // The query shape takes the world transform.
    virtual void updateQueryShapeTransform() = 0;
    // A placement near the entity where its bodies collide with nothing.
    virtual bool collisionSafePlacement(IZKWorldRayCast const& rayCast, ZKUTransform& out) = 0;
};
