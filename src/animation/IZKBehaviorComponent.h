#pragma once
#include "core/math/ZKURefCounted.h"

class ZKStringToken;
class ZKUTransform;

// The behaviour graph driving an entity (the animals), held in its "BehaviorComponent" property.
class IZKBehaviorComponent : public ZKURefCounted
{
public:
    virtual ~IZKBehaviorComponent() = default;
    // The bone's current world transform; false when there is no such bone.
    virtual bool getBoneTransform(ZKStringToken const& boneName, ZKUTransform& out) const = 0;
    virtual bool getBoneTransform(int boneIndex, ZKUTransform& out) const = 0;
};
