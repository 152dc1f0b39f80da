#pragma once
#include "animation/ZKBone.h"
#include "core/math/ZKURefCounted.h"

class ZKStringToken;
class ZKUTransform;

// The model an entity is drawn with and its skeleton's bind pose, held in the entity's
// "ModelComponent" property.
class IZKModelComponent : public ZKURefCounted
{
public:
    virtual ~IZKModelComponent() = default;
    virtual bool findBoneByName(ZKStringToken const& name, ZKBone& bone) const = 0;
    // The bone's bind-pose transform in model space.
    virtual bool getBoneTransformOrigPoseModelSpace(ZKBone const& bone, ZKUTransform& out) const = 0;
    virtual bool getDummyTransformModelSpace(ZKStringToken const& name, ZKUTransform& out) const = 0;
    // Scales the skeleton's bind pose uniformly.
    virtual void scaleSkeleton(float scale) const = 0;

    // The named bone's bind-pose transform in model space; false when there is no such bone.
    bool getBoneTransformOrigPoseModelSpace(ZKStringToken const& name, ZKUTransform& out) const
    {
        ZKBone bone;
        return findBoneByName(name, bone) && getBoneTransformOrigPoseModelSpace(bone, out);
    }
};
