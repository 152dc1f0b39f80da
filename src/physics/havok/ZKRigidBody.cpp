#include "physics/havok/ZKRigidBody.h"

#include "physics/ZKCustomShapeProperties.h"
#include "physkit/hkpRigidBody.h"
#include "property/keys/eZKCollisionLayer.h"

ZKRigidBody::ZKRigidBody(hkpRigidBody const& source, ZKEntityHandle const& parent,
                         IZKHavokPhysicsWorld& world, float scale)
    : ZKRigidEntityData(source, parent, world, scale)
{
    hkpRigidBody& body = *getPhysicsRigidBody();
    if (body.getCollisionFilterInfo() == 0)
    {
        body.setCollisionFilterInfo(static_cast<hkUint32>(kCollisionLayerAll));
    }
    if (!body.hasProperty(kOwningEntityProperty))
    {
        body.addProperty(kOwningEntityProperty, hkpPropertyValue(static_cast<int>(parent.getGUID())));
    }
    body.setAngularDamping(kAngularDamping);
}
