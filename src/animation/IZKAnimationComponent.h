#pragma once
#include "core/math/ZKURefCounted.h"

class ZKRSkeleton;
class ZKUTransform;
struct ZKBone;

// The animated pose of an entity's skeleton, held in its "AnimationComponent" property.
class IZKAnimationComponent : public ZKURefCounted
{
public:
    virtual ~IZKAnimationComponent() = default;
    // The bone's current animated transform in model space; false when it has none.
    virtual bool getAnimatedBoneTransformModelSpace(ZKBone const& bone, ZKUTransform& out) const = 0;
    // The skeleton the entity's model is skinned and picked with; null when it has none.
    virtual ZKRSkeleton const* getSkeleton() const = 0;
};
