/*
 * Completes the body copy made by the base constructor: it fills in a missing collision layer and
 * owner property, then sets the damping and records the volume.
 */
#include "physics/havok/ZKRigidBody.h"

#include "physics/ZKCustomShapeProperties.h"
#include "physkit/hkpInertiaTensorComputer.h"
#include "physkit/hkpMassProperties.h"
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
    // An owner property the body already has stays as it is, so the GUID of parent does not
    // replace it.
    if (!body.hasProperty(kOwningEntityProperty))
    {
        body.addProperty(kOwningEntityProperty, hkpPropertyValue(static_cast<int>(parent.getGUID())));
    }
    body.setAngularDamping(kAngularDamping);
    addVolume(body);
}

// A body that moves floats in water by the volume of its shape.
void ZKRigidBody::addVolume(hkpRigidBody& body)
{
    hkpMotion::MotionType const motion = body.getMotionType();
    hkpMassProperties mass;
    // The tests run left to right, so a volume is computed only for a body that moves and has none
    // yet. A shape whose computation fails leaves the body without the property.
    if (motion == hkpMotion::MOTION_FIXED || motion == hkpMotion::MOTION_KEYFRAMED ||
        body.hasProperty(kVolumeProperty) ||
        hkpInertiaTensorComputer::computeShapeVolumeMassProperties(body.getShape(), body.getMass(), mass) !=
            HK_SUCCESS)
    {
        return;
    }
    hkpPropertyValue volume;
    volume.setReal(mass.m_volume);
    body.addProperty(kVolumeProperty, volume);
}
