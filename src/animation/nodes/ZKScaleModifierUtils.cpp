/*
 * Two separate jobs share a scale factor here. One finds a scale modifier in a behaviour graph or
 * wraps the graph's root in a new one, so that the animated pose is scaled. The other resizes a
 * ragdoll: body positions first, then masses, frames and shapes, then the skeleton's reference
 * pose, and last the joints. The pose is computed from the bodies and therefore has to follow
 * their move. New objects start with one reference, which is dropped here once an owner has taken
 * them.
 */
#include "animation/nodes/ZKScaleModifierUtils.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKScaleModifier.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbNodeClasses.h"
#include "behaviour/hkbUtils.h"
#include "physkit/hkSimpleLocalFrame.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpConvexTranslateShape.h"
#include "physkit/hkpConvexVerticesShape.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"

#include <algorithm>
#include <vector>

ZKScaleModifier* ZKScaleModifierUtils::createZKScaleModifier(hkReal scale)
{
    auto* modifier = new ZKScaleModifier();
    modifier->setName("zkScaleModifier");
    modifier->m_scale = scale;
    return modifier;
}

ZKScaleModifier* ZKScaleModifierUtils::addZKScaleModifierToBehavior(hkbBehaviorGraph* graph, hkReal scale,
                                                                    bool leaveGraph)
{
    if (!graph || !graph->getRootGenerator())
        return nullptr;
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
    ZKScaleModifier* modifier = nullptr;
    // There is no early exit, so a later match replaces an earlier one. If the graph holds several
    // scale modifiers, only the last found receives the new scale. The exact class comparison is
    // what makes the static_cast valid.
    for (hkbGenerator* node : nodes)
        if (auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node))
            if (ZKCommonUtils::getInstanceClass(&hkbModifierClass, wrapper->getModifier()) ==
                &ZKScaleModifierClass)
                modifier = static_cast<ZKScaleModifier*>(wrapper->getModifier());
    // A modifier the graph has already scales every pose that passes it: wrapping the root in it as well
    // would scale those poses twice.
    if (modifier)
    {
        // No reference is added for the caller on this path, even with leaveGraph set; the graph
        // remains the owner.
        modifier->m_scale = scale;
        return modifier;
    }
    modifier = createZKScaleModifier(scale);
    if (leaveGraph)
        return modifier;
    // The wrapper is built around the old root before the graph switches to it. The two releases
    // then give up the creation references, and the returned pointer stays valid only as long as
    // the graph keeps the modifier.
    auto* root = new hkbModifierGenerator(graph->getRootGenerator(), modifier);
    graph->setRootGenerator(root);
    root->removeReference();
    modifier->removeReference();
    return modifier;
}

void ZKScaleModifierUtils::scaleRagdollInstance(hkaRagdollInstance* ragdoll, hkReal scale,
                                                hkQsTransform& worldFromModel)
{
    static_cast<void>(worldFromModel);
    if (!ragdoll || ragdoll->getNumBones() == 0)
        return;
    // Bone 0 is the fixed centre and does not move. A body at height 1.5 with the root at 1 and
    // scale 2 ends at 1 + 0.5 * 2 = 2.
    hkVector4 const root = ragdoll->getRigidBodyOfBone(0)->getPosition();
    for (int i = 1; i < ragdoll->getNumBones(); ++i)
    {
        hkpRigidBody* body = ragdoll->getRigidBodyOfBone(i);
        body->setPosition(
            ZKNodeMath::add(root, ZKNodeMath::mul(ZKNodeMath::sub(body->getPosition(), root), scale)));
    }
    for (hkpRigidBody* body : ragdoll->getRigidBodyArray())
        scaleBody(*body, scale);
    // Must come after the bodies have moved, or the pose would record the old distances.
    setReferencePoseFromBodies(*ragdoll);
    for (int i = 1; i < ragdoll->getNumBones(); ++i)
        scaleJoint(*ragdoll, i, scale);
}

void ZKScaleModifierUtils::scaleBody(hkpRigidBody& body, hkReal scale)
{
    // Mass grows in proportion to the scale, not to its cube: 10 at scale 2 becomes 20.
    body.setMass(body.getMass() * scale);
    // The cast gives null for a body without a local frame or with another kind of frame, which is
    // then left alone. Only the offset is scaled; the rotation is kept.
    if (auto* frame = dynamic_cast<hkSimpleLocalFrame*>(body.getLocalFrame()))
    {
        hkTransform transform;
        frame->getLocalTransform(transform);
        transform.m_translation = ZKNodeMath::mul(transform.m_translation, scale);
        frame->setTransform(transform);
    }
    // The old shape is never edited, so bodies that share one are not scaled twice through it.
    // Null means the kind is not handled and the body keeps its shape.
    if (hkpShape const* scaled = createScaledShape(*body.getShape(), scale))
    {
        // The body releases the old shape as it takes the new one.
        body.replaceShape(scaled);
        scaled->removeReference();
    }
}

hkpShape const* ZKScaleModifierUtils::createScaledShape(hkpShape const& shape, hkReal scale)
{
    auto const* wrapper = shape.getType() == HK_SHAPE_CONVEX_TRANSLATE
                              ? static_cast<hkpConvexTranslateShape const*>(&shape)
                              : nullptr;
    // Only one translate wrapper is opened. If its child is of an unhandled kind, including
    // another wrapper, the result is null and the whole shape is kept.
    hkpConvexShape const* inner = createScaledConvexShape(wrapper ? *wrapper->getChildShape() : shape, scale);
    if (!inner || !wrapper)
        return inner;
    auto* moved = new hkpConvexTranslateShape(inner, ZKNodeMath::mul(wrapper->getTranslation(), scale));
    moved->setRadius(wrapper->getRadius() * scale);
    // The new wrapper holds the inner shape from here on, so the creation reference is given up.
    inner->removeReference();
    return moved;
}

hkpConvexShape const* ZKScaleModifierUtils::createScaledConvexShape(hkpShape const& shape, hkReal scale)
{
    switch (shape.getType())
    {
    case HK_SHAPE_SPHERE:
        // For spheres and capsules the radius is the actual size, so it scales without a lower
        // limit.
        return new hkpSphereShape(static_cast<hkpSphereShape const&>(shape).getRadius() * scale);
    case HK_SHAPE_BOX:
    {
        auto const& box = static_cast<hkpBoxShape const&>(shape);
        // For boxes and hulls the radius is a margin around the shape and is held at
        // kMinConvexRadius or more: 0.05 at scale 0.1 would be 0.005 and becomes 0.01.
        return new hkpBoxShape(ZKNodeMath::mul(box.getHalfExtents(), scale),
                               std::max(box.getRadius() * scale, kMinConvexRadius));
    }
    case HK_SHAPE_CAPSULE:
    {
        auto const& capsule = static_cast<hkpCapsuleShape const&>(shape);
        return new hkpCapsuleShape(ZKNodeMath::mul(capsule.getVertex(0), scale),
                                   ZKNodeMath::mul(capsule.getVertex(1), scale), capsule.getRadius() * scale);
    }
    case HK_SHAPE_CONVEX_VERTICES:
    {
        auto const& hull = static_cast<hkpConvexVerticesShape const&>(shape);
        std::vector<hkVector4> vertices;
        hull.getOriginalVertices(vertices);
        for (hkVector4& v : vertices)
            v = {v.x * scale, v.y * scale, v.z * scale, v.w * scale};
        return new hkpConvexVerticesShape(vertices, hull.getPlaneEquations(),
                                          std::max(hull.getRadius() * scale, kMinConvexRadius));
    }
    default:
        return nullptr;
    }
}

void ZKScaleModifierUtils::setReferencePoseFromBodies(hkaRagdollInstance& ragdoll)
{
    hkaSkeleton const* skeleton = ragdoll.getSkeleton();
    if (!skeleton || !skeleton->m_referencePose)
        return;
    // The ragdoll and the pose array may differ in length; the smaller count keeps both accesses
    // in range.
    int const bones = std::min(ragdoll.getNumBones(), skeleton->m_numReferencePose);
    for (int i = 0; i < bones; ++i)
    {
        hkQsTransform bone;
        bone.setFromTransformNoScale(ragdoll.getRigidBodyOfBone(i)->getTransform());
        int const parent = ragdoll.getParentOfBone(i);
        if (parent < 0 || parent >= ragdoll.getNumBones())
        {
            // A bone without a usable parent stores its body's world transform directly.
            skeleton->m_referencePose[i] = bone;
            continue;
        }
        hkQsTransform parentBone;
        parentBone.setFromTransformNoScale(ragdoll.getRigidBodyOfBone(parent)->getTransform());
        // Inverse parent times bone gives the parent-relative transform: with no rotation, a
        // parent at height 2 and a bone at 3 store 1. Both come from the bodies and not from
        // entries already written, so bone order does not matter.
        skeleton->m_referencePose[i].setMulInverseMul(parentBone, bone);
    }
}

void ZKScaleModifierUtils::scaleJoint(hkaRagdollInstance& ragdoll, int bone, hkReal scale)
{
    std::vector<hkpConstraintInstance*> const& joints = ragdoll.getConstraintArray();
    // Joint i - 1 belongs to bone i, so bone must be at least 1. Bones beyond the last joint are
    // skipped.
    if (bone - 1 >= static_cast<int>(joints.size()))
        return;
    hkpConstraintInstance* joint = joints[static_cast<std::size_t>(bone - 1)];
    hkpConstraintData* data = joint->getData();
    if (data->getType() == hkpConstraintData::CONSTRAINT_TYPE_RAGDOLL)
    {
        auto* ragdollData = static_cast<hkpRagdollConstraintData*>(data);
        // Copies, because setInBodySpace rewrites the frames they are read from. Pivots scale;
        // axes are directions and pass unchanged. Here column 1 goes before column 0, whereas the
        // hinge below takes column 0 first.
        hkTransform const a = ragdollData->getConstraintFrameA();
        hkTransform const b = ragdollData->getConstraintFrameB();
        ragdollData->setInBodySpace(ZKNodeMath::mul(a.m_translation, scale),
                                    ZKNodeMath::mul(b.m_translation, scale), a.m_rotation.getColumn(1),
                                    b.m_rotation.getColumn(1), a.m_rotation.getColumn(0),
                                    b.m_rotation.getColumn(0));
    }
    else if (data->getType() == hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE)
    {
        auto* hinge = static_cast<hkpLimitedHingeConstraintData*>(data);
        hkTransform const a = hinge->getConstraintFrameA();
        hkTransform const b = hinge->getConstraintFrameB();
        hinge->setInBodySpace(ZKNodeMath::mul(a.m_translation, scale),
                              ZKNodeMath::mul(b.m_translation, scale), a.m_rotation.getColumn(0),
                              b.m_rotation.getColumn(0), a.m_rotation.getColumn(1),
                              b.m_rotation.getColumn(1));
    }
    else
        return;
    // The simulation builds its joint from the data when the instance enters a world: a new instance carries
    // the new frames.
    auto* rebuilt = new hkpConstraintInstance(joint->getEntityA(), joint->getEntityB(), data,
                                              hkpConstraintInstance::PRIORITY_PSI);
    // Replacing at the same index keeps the pairing of joints and bones. The new instance reuses
    // the old one's bodies and data, so it has to be built before the old one is let go.
    ragdoll.replaceConstraint(bone - 1, rebuilt);
    rebuilt->removeReference();
}
