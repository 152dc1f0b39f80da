#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/ZKAllocator.h"
#include "resource/eControllerType.h"

#include <vector>

class ZKGMesh;
class ZKStringToken;
class ZKUTransform;
class hkaPose;
struct hkaAnimationContainer;
struct hkaSkeleton;

// The skeleton model of a scene file: its skeleton, the skeleton's reference pose, and its meshes
// (the skins on that skeleton, or, in a file without skins, the meshes bones carry).
class ZKGModel : public ZKURefCounted
{
public:
    using Meshes = std::vector<ZKGMesh*, ZKAllocator<ZKGMesh*, static_cast<eAllocBucket>(15)>>;
    // The kit memory class of the pose.
    static constexpr int kPoseMemoryClass = 14;

    // The controller type is not used.
    ZKGModel(hkaAnimationContainer const& container, hkaSkeleton const* skeleton, eControllerType type);
    virtual ~ZKGModel();
    ZKGModel(ZKGModel const&) = delete;
    ZKGModel& operator=(ZKGModel const&) = delete;

    // Back to the skeleton's reference pose (after the skeleton was rescaled, say).
    void updateOrigPose() const;
    // The first bone of that name; index becomes -1 first. False without a skeleton or a match.
    bool findBoneByName(ZKStringToken const& name, unsigned int& index) const;
    // The bone's model-space transform in the reference pose; out stays as it was for a bone
    // outside the skeleton.
    void getOrigBoneTransform(unsigned int bone, ZKUTransform& out) const;

    hkaSkeleton const* getSkeleton() const { return mpSkeleton; }
    // The model's own pose of its skeleton (the reference pose); null without a skeleton.
    hkaPose* getPose() const { return mpPose; }
    Meshes const& getMeshes() const { return mMeshes; }

private:
    Meshes mMeshes;
    hkaSkeleton const* mpSkeleton;
    hkaPose* mpPose = nullptr;
};
