// The scene file's ragdoll records (version 3 on): one body per bone of a skeleton, placed at the
// skeleton's reference pose, and ragdoll joints between bones and their parents.
#include "physkit/hkSceneFileReader.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonUtils.h"
#include "physkit/hkLoaderArena.h"
#include "physkit/hkSceneFileFormat.h"
#include "physkit/hkTransform.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpConvexTranslateShape.h"
#include "physkit/hkpInertiaTensorComputer.h"
#include "physkit/hkpMassProperties.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"

#include <cmath>
#include <vector>

namespace
{
// Turns a ragdoll record into rigid bodies, joints and the instance that ties them to a skeleton.
// The bodies come first, in bone order, so that a bone index also selects its body when the joints
// are read. Each helper hands back an object holding one reference, which the record reader keeps
// in its lists until the instance is built or the read fails. The lists are then released on
// either path, and only a finished ragdoll is given to the arena.
enum hkSceneFileRagdollShape : std::uint8_t
{
    kRagdollSphere = 1,
    kRagdollCapsule = 2,
    kRagdollBox = 3,
};

hkReal hkSceneFileRagdollLength(hkVector4 const& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The length must not be zero, as it is the divisor; the joint reader checks both axes before
// calling this.
hkVector4 hkSceneFileRagdollUnit(hkVector4 const& v)
{
    hkReal const length = hkSceneFileRagdollLength(v);
    return {v.x / length, v.y / length, v.z / length, 0.0f};
}

// A shape centred away from the body's origin is carried by a translate shape.
hkpShape* hkSceneFileRagdollPlaced(hkpConvexShape* shape, hkVector4 const& centre)
{
    if (centre.x == 0.0f && centre.y == 0.0f && centre.z == 0.0f)
        return shape;
    // The translate shape takes over from the caller's reference to the inner shape, so on both
    // paths the caller ends up owning one reference to whatever is returned.
    auto* placed = new hkpConvexTranslateShape(shape, centre);
    shape->removeReference();
    return placed;
}
} // namespace

bool hkSceneFileReader::finiteVector(hkVector4& out)
{
    if (!vector4(out))
        return false;
    return (std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z)) ||
           fail("a ragdoll vector that is not finite");
}

bool hkSceneFileReader::ragdollBody(hkQsTransform const& worldFromBone, hkpRigidBody*& out)
{
    std::uint8_t shapeKind;
    hkVector4 a, b;
    float radius, mass;
    std::uint32_t filter;
    // The record has the same layout for each shape kind: a is the sphere's or box's centre or one
    // capsule end, b the other capsule end or the box's half extents. A sphere's b is read and
    // checked for finiteness, then ignored.
    if (!u8(shapeKind) || !finiteVector(a) || !finiteVector(b) || !f32(radius) || !f32(mass) || !u32(filter))
        return false;
    // Written as a negated comparison so that NaN fails too; isfinite then catches infinity.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !(mass > 0.0f) || !std::isfinite(mass))
        return fail("a ragdoll body without a positive radius and mass");
    hkpShape* shape = nullptr;
    switch (shapeKind)
    {
    case kRagdollSphere:
        shape = hkSceneFileRagdollPlaced(new hkpSphereShape(radius), a);
        break;
    case kRagdollCapsule:
        shape = new hkpCapsuleShape(a, b, radius);
        break;
    case kRagdollBox:
        // Tested before anything is allocated, so this return has no shape to release.
        if (!(b.x > 0.0f && b.y > 0.0f && b.z > 0.0f))
            return fail("a ragdoll box without positive half extents");
        shape = hkSceneFileRagdollPlaced(new hkpBoxShape(b, radius), a);
        break;
    default:
        return fail("a ragdoll body of an unknown shape");
    }
    hkpRigidBodyCinfo info;
    info.m_shape = shape;
    info.m_position = worldFromBone.m_translation;
    info.m_rotation = worldFromBone.m_rotation;
    info.m_mass = mass;
    info.m_collisionFilterInfo = filter;
    hkpMassProperties properties;
    // If no mass properties can be computed, the inertia and centre of mass keep the construction
    // info's defaults while the mass from the file still applies.
    if (hkpInertiaTensorComputer::computeShapeVolumeMassProperties(shape, mass, properties) == HK_SUCCESS)
    {
        info.m_inertiaTensor = properties.m_inertiaTensor;
        info.m_centerOfMass = properties.m_centerOfMass;
    }
    out = new hkpRigidBody(info);
    // Drops the reference from creating the shape, leaving the body's own to keep it alive.
    shape->removeReference();
    return true;
}

bool hkSceneFileReader::ragdollJoint(hkaSkeleton const& skeleton, std::vector<hkpRigidBody*> const& bodies,
                                     std::vector<bool>& jointed, hkpConstraintInstance*& out)
{
    std::uint16_t child;
    hkVector4 twist, plane;
    float limits[5];
    if (!u16(child) || !finiteVector(twist) || !finiteVector(plane) || !floats(limits, 5))
        return false;
    // The bone named is the child end of the joint. A root has a negative parent index and so
    // can't be one, and the range test must come first because it guards the array lookup.
    if (child >= skeleton.m_numBones || skeleton.m_parentIndices[child] < 0)
        return fail("a ragdoll joint on a bone without a parent or outside the skeleton");
    if (jointed[child])
        return fail("a ragdoll bone jointed twice");
    jointed[child] = true;
    for (float limit : limits)
        if (!std::isfinite(limit))
            return fail("a ragdoll joint limit that is not finite");
    if (!(hkSceneFileRagdollLength(twist) > 1e-3f) || !(hkSceneFileRagdollLength(plane) > 1e-3f))
        return fail("a ragdoll joint axis of no length");
    twist = hkSceneFileRagdollUnit(twist);
    plane = hkSceneFileRagdollUnit(plane);
    // For unit vectors the dot product is the cosine of the angle between them, so 0.01 allows
    // about 0.6 degrees away from a right angle.
    if (std::fabs(twist.x * plane.x + twist.y * plane.y + twist.z * plane.z) > 0.01f)
        return fail("ragdoll joint axes that are not perpendicular");
    // The joint sits at the child's origin; its axes are given in the child's frame.
    hkQsTransform const& local = skeleton.m_referencePose[child];
    auto* data = new hkpRagdollConstraintData;
    // Parent space comes first in each pair, matching the body order below. With a local
    // translation of (0, 2, 0) the pivot is (0, 2, 0) in the parent and the origin in the child,
    // and the local rotation carries the child's axes into the parent's frame. The two bodies
    // therefore meet the joint exactly in the reference pose.
    data->setInBodySpace(local.m_translation, {}, local.m_rotation.rotate(plane), plane,
                         local.m_rotation.rotate(twist), twist);
    data->setConeAngularLimit(limits[0]);
    data->setTwistMinAngularLimit(limits[1]);
    data->setTwistMaxAngularLimit(limits[2]);
    data->setPlaneMinAngularLimit(limits[3]);
    data->setPlaneMaxAngularLimit(limits[4]);
    out = new hkpConstraintInstance(bodies[static_cast<std::size_t>(skeleton.m_parentIndices[child])],
                                    bodies[child], data);
    data->removeReference();
    return true;
}

void* hkSceneFileReader::readRagdollInstance()
{
    using namespace hkSceneFileFormat;
    hkaSkeleton* skeleton = nullptr;
    std::uint32_t bodyCount = 0, jointCount = 0;
    // A body record is one kind byte, two 16-byte vectors and three 4-byte values, 45 bytes in
    // all.
    if (!reference({kSkeleton}, false, skeleton) || !count(1 + 32 + 12, bodyCount))
        return nullptr;
    if (bodyCount != static_cast<std::uint32_t>(skeleton->m_numBones) || bodyCount == 0)
        return fail("a ragdoll whose bodies are not one per bone of its skeleton"), nullptr;
    std::vector<hkQsTransform> model(bodyCount);
    // The reference pose is stored relative to parents, while bodies need placements in one common
    // space, so the model pose serves as the world placement.
    hkaSkeletonUtils::transformLocalPoseToModelPose(skeleton->m_numBones, skeleton->m_parentIndices,
                                                    skeleton->m_referencePose, model.data());
    std::vector<hkpRigidBody*> bodies;
    std::vector<hkpConstraintInstance*> joints;
    auto release = [&]
    {
        for (hkpConstraintInstance* joint : joints)
            joint->removeReference();
        for (hkpRigidBody* body : bodies)
            body->removeReference();
    };
    bool ok = true;
    for (std::uint32_t i = 0; i < bodyCount && ok; ++i)
    {
        hkpRigidBody* body = nullptr;
        ok = ragdollBody(model[i], body);
        if (!ok)
            break;
        // A ragdoll's body is known in the world by its bone's name.
        if (skeleton->m_bones != nullptr && skeleton->m_bones[i] != nullptr)
            body->setName(skeleton->m_bones[i]->m_name);
        bodies.push_back(body);
    }
    // After a failed body the count isn't read and jointCount stays 0. A joint takes a 2-byte
    // bone, two vectors and five float limits, 54 bytes. No joints at all is accepted, and bones
    // may be left unjointed.
    ok = ok && count(2 + 32 + 20, jointCount);
    std::vector<bool> jointed(bodyCount, false);
    for (std::uint32_t i = 0; i < jointCount && ok; ++i)
    {
        hkpConstraintInstance* joint = nullptr;
        ok = ragdollJoint(*skeleton, bodies, jointed, joint);
        if (ok)
            joints.push_back(joint);
    }
    hkaRagdollInstance* ragdoll = ok ? new hkaRagdollInstance(bodies, joints, skeleton) : nullptr;
    // Must come after the instance is built, since until then these may be the last references to
    // the bodies and joints. On failure it frees whatever was made before the fault.
    release();
    if (ragdoll)
        m_arena.keep(ragdoll);
    return ragdoll;
}
