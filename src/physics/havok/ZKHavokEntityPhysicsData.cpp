/*
 * Holds one counted reference to a kit object for an entity and writes property values into its
 * rigid body. The body is reached through the virtual getPhysicsRigidBody, so the base class,
 * which answers null, changes nothing. Derived classes decide how the object enters and leaves the
 * world. Shape scaling stands apart: it is static and builds new shapes without touching any
 * object.
 */
#include "physics/havok/ZKHavokEntityPhysicsData.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKUVector3.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physkit/hkMatrix3.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConvexVerticesShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/eMotionType.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Starts without a kit object; mpObject stays null, which the destructor and removePhysicsBody
// both accept.
ZKHavokEntityPhysicsData::ZKHavokEntityPhysicsData(eControllerType type, ZKEntityHandle const& parent)
    : mParent(parent), mControllerType(type)
{
}

ZKHavokEntityPhysicsData::ZKHavokEntityPhysicsData(hkpWorldObject* object, ZKEntityHandle const& parent)
    : mParent(parent), mpObject(object)
{
    if (mpObject != nullptr)
    {
        // This reference is our own, on top of the caller's, and is given back once, by
        // removePhysicsBody or the destructor.
        mpObject->addReference();
    }
}

ZKHavokEntityPhysicsData::~ZKHavokEntityPhysicsData()
{
    if (mpObject != nullptr)
    {
        // Only the reference is given up here. Leaving the world is a pure virtual step that can't
        // reach a derived class from this destructor, so it has to happen earlier.
        mpObject->removeReference();
        mpObject = nullptr;
    }
}

ZKUVector3 ZKHavokEntityPhysicsData::integrateProxy(ZKUVector3 const&, ZKUVector3 const&, hkStepInfo const&)
{
    return ZKUVector3();
}

void ZKHavokEntityPhysicsData::removePhysicsBody()
{
    if (mpObject == nullptr)
    {
        return;
    }
    // Leaving the world comes first, while our reference still keeps the object alive; clearing
    // the pointer afterwards stops the destructor from releasing it twice.
    removeObjectFromWorld();
    mpObject->removeReference();
    mpObject = nullptr;
}

void ZKHavokEntityPhysicsData::processRigidBodyProperties(IZKPropertyMap const& properties)
{
    if (hkpRigidBody* const body = getPhysicsRigidBody())
    {
        processRigidBodyProperties(*body, properties);
    }
}

// Each property is optional: one missing from the map leaves the body's present value as it is, so
// a partial map can be applied to a live body.
void ZKHavokEntityPhysicsData::processRigidBodyProperties(hkpRigidBody& body,
                                                          IZKPropertyMap const& properties)
{
    if (auto const* motion = properties.getPropertyPointerConst<eMotionType>(kMotionTypeToken))
    {
        // Every motion type other than kMotionDynamic becomes fixed.
        body.setMotionType(*motion == kMotionDynamic ? hkpMotion::MOTION_DYNAMIC : hkpMotion::MOTION_FIXED,
                           HK_ENTITY_ACTIVATION_DO_ACTIVATE, HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK);
    }
    if (auto const* friction = properties.getPropertyPointerConst<float>(kFrictionToken))
    {
        body.setFriction(*friction);
    }
    if (auto const* restitution = properties.getPropertyPointerConst<float>(kRestitutionToken))
    {
        body.setRestitution(*restitution);
    }
    if (auto const* mass = properties.getPropertyPointerConst<float>(kMassToken))
    {
        body.setMass(*mass);
    }
    if (auto const* inertia = properties.getPropertyPointerConst<float>(kInertiaTensorToken))
    {
        // One number fills the diagonal, so the body resists turning equally about its three local
        // axes: 5 gives rows (5, 0, 0), (0, 5, 0) and (0, 0, 5).
        hkMatrix3 diagonal;
        diagonal.m_col0 = {*inertia, 0.0f, 0.0f, 0.0f};
        diagonal.m_col1 = {0.0f, *inertia, 0.0f, 0.0f};
        diagonal.m_col2 = {0.0f, 0.0f, *inertia, 0.0f};
        body.setInertiaLocal(diagonal);
    }
    if (auto const* damping = properties.getPropertyPointerConst<float>(kAngularDampeningToken))
    {
        body.setAngularDamping(*damping);
    }
    if (auto const* layer = properties.getPropertyPointerConst<eZKCollisionLayer>(kCollisionLayerToken))
    {
        body.setCollisionFilterInfo(static_cast<hkUint32>(*layer));
        // A body already in a world has pairs that were filtered under its old layer, so they must
        // be checked again. A body outside a world has none to refresh.
        if (hkpWorld* const world = body.getWorld())
        {
            world->updateCollisionFilterOnEntity(&body, HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK,
                                                 HK_UPDATE_COLLECTION_FILTER_PROCESS_SHAPE_COLLECTIONS);
        }
    }
    // The marker is added at most once per body. A false or absent value does not take away a
    // marker set earlier.
    if (properties.getBool(kIsTriggerToken, false) && !body.hasProperty(kTriggerShapeProperty))
    {
        body.addProperty(kTriggerShapeProperty, hkpPropertyValue(0));
    }
}

void ZKHavokEntityPhysicsData::zeroOutAllForce()
{
    if (hkpRigidBody* const body = getPhysicsRigidBody())
    {
        body->activate();
        body->setLinearVelocity({});
        body->setAngularVelocity({});
    }
}

hkpShape* ZKHavokEntityPhysicsData::scaleShape(hkpShape const& shape, float scale)
{
    if (FloatEqual(scale, 1.0f, kEpsilon))
    {
        return nullptr;
    }
    // Scales the three coordinates and sets the fourth component to 0, whatever the source held
    // there.
    auto scaled = [scale](hkVector4 const& v) {
        return hkVector4{v.x * scale, v.y * scale, v.z * scale, 0.0f};
    };
    switch (shape.getType())
    {
    case HK_SHAPE_SPHERE:
        return new hkpSphereShape(static_cast<hkpSphereShape const&>(shape).getRadius() * scale);
    case HK_SHAPE_BOX:
    {
        auto const& box = static_cast<hkpBoxShape const&>(shape);
        // The convex radius is kept while the extents scale: half extents (1, 2, 3) at scale 2
        // become (2, 4, 6) with the same radius.
        return new hkpBoxShape(scaled(box.getHalfExtents()), box.getRadius());
    }
    case HK_SHAPE_CAPSULE:
    {
        auto const& capsule = static_cast<hkpCapsuleShape const&>(shape);
        return new hkpCapsuleShape(scaled(capsule.getVertex(0)), scaled(capsule.getVertex(1)),
                                   capsule.getRadius() * scale);
    }
    case HK_SHAPE_CONVEX_VERTICES:
    {
        auto const& convex = static_cast<hkpConvexVerticesShape const&>(shape);
        std::vector<hkVector4> vertices;
        convex.getOriginalVertices(vertices);
        // Works on the local copy of the vertices, so the source shape keeps its own.
        std::transform(vertices.begin(), vertices.end(), vertices.begin(), scaled);
        // The radius scales but has a floor: 0.05 at scale 0.1 would be 0.005 and becomes 0.01.
        return new hkpConvexVerticesShape(vertices, convex.getPlaneEquations(),
                                          std::max(convex.getRadius() * scale, kMinimumConvexRadius));
    }
    default:
        // Null also answers a scale of about 1, so the result alone does not tell the two cases
        // apart.
        return nullptr;
    }
}
