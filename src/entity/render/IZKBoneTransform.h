#pragma once

class ZKUTransform;
struct ZKBone;

// Where a bone stands, by one strategy (animated pose, reference pose).
class IZKBoneTransform
{
public:
    virtual ~IZKBoneTransform() = default;
    // False, out undefined, when the bone has no transform.
    virtual bool getBoneTransform(ZKBone const& bone, ZKUTransform& out) const = 0;
};
