#pragma once

class ZKStringToken;
class ZKUTransform;
class ZKUVector3;
struct ZKBone;

// Bone queries in world space. Each answers true on success; the output is defined only then.
class IZKSkeleton
{
public:
    virtual ~IZKSkeleton() = default;
    // The bone's current animated transform.
    virtual bool getAnimatedBoneTransform(ZKStringToken const& boneName, ZKUTransform& out) const = 0;
    virtual bool getAnimatedBoneTransform(ZKBone const& bone, ZKUTransform& out) const = 0;
    // The bone's bind-pose position and transform.
    virtual bool getBonePositionOrigPose(ZKStringToken const& boneName, ZKUVector3& out) const = 0;
    virtual bool getBoneTransformOrigPose(ZKStringToken const& boneName, ZKUTransform& out) const = 0;
    virtual bool getBoneTransformOrigPose(ZKBone const& bone, ZKUTransform& out) const = 0;
};
