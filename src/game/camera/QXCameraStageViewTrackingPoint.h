#pragma once
#include "core/math/ZKUVector3.h"
#include "game/camera/QXCameraStageViewTrackingBone.h"

class IZKEntity;
class IZKErrorHandler;
class IZKPropertyMap;

// A point of an animal the stage-view camera follows: the weighted mean of up to two bones.
class QXCameraStageViewTrackingPoint
{
public:
    static constexpr unsigned int kMaxBones = 2;

    // From the map's "BoneAnchors". Anchors beyond two are ignored with a report; weights are
    // normalised to a sum of 1, and weights that sum to 0 become equal. False without anchors.
    bool init(IZKPropertyMap const& map, IZKErrorHandler& errors);
    // Reads the bones from the entity's behaviour component.
    void update(IZKEntity const& entity);
    ZKUVector3 getLookAt() const;

    unsigned int getBoneCount() const { return mBoneCount; }
    QXCameraStageViewTrackingBone const& getBone(unsigned int index) const { return mBones[index]; }
    bool isValid() const { return mValid; }

private:
    unsigned int mBoneCount = 0;
    QXCameraStageViewTrackingBone mBones[kMaxBones];
    bool mValid = false;
};
