/*
 * Builds up to two weighted bones from a property map and blends their positions into one look-at
 * point. init fills the bones and scales their weights, update refreshes their positions from an
 * entity, and getLookAt sums position times weight. The result is therefore as fresh as the last
 * update.
 */
#include "game/camera/QXCameraStageViewTrackingPoint.h"

#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKErrorHandler.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

bool QXCameraStageViewTrackingPoint::init(IZKPropertyMap const& map, IZKErrorHandler& errors)
{
    mBoneCount = 0;
    mValid = false;
    ZKURefCountedPtr<IZKPropertyVector> const anchors = map.getPropertyVector(kBoneAnchorsToken, nullptr);
    if (!anchors)
    {
        return false;
    }
    float sum = 0.0f;
    for (PropertyTypeValuePair const& element : *anchors)
    {
        if (mBoneCount == kMaxBones)
        {
            errors.report("Stage-view camera: a tracking point has more than two \"BoneAnchors\"; the others are "
                          "ignored.");
            break;
        }
        auto const* anchor =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        // An element that holds no property map still takes a slot, and its bone then weighs 1.
        QXCameraStageViewTrackingBone& bone = mBones[mBoneCount++];
        bone.init(anchor != nullptr ? anchor->get() : nullptr);
        sum += bone.getWeight();
    }
    // Weights 3 and 1 sum to 4 and become 0.75 and 0.25; two anchors that both lack a weight sum
    // to 0 and get 0.5 each.
    for (unsigned int i = 0; i < mBoneCount; ++i)
    {
        // Weights summing to nothing cannot be normalised: the bones count alike.
        mBones[i].setWeight(sum != 0.0f ? mBones[i].getWeight() / sum : 1.0f / static_cast<float>(mBoneCount));
    }
    mValid = mBoneCount > 0;
    return mValid;
}

void QXCameraStageViewTrackingPoint::update(IZKEntity const& entity)
{
    using Behaviour = ZKURefCountedPtr<IZKBehaviorComponent>;
    Behaviour const* const behaviour = entity.getPropertyPointerConst<Behaviour>(kBehaviorComponentToken);
    for (unsigned int i = 0; i < mBoneCount; ++i)
    {
        // Both the property and the pointer inside it may be null; the bones then keep their last
        // positions.
        mBones[i].update(behaviour != nullptr ? behaviour->get() : nullptr);
    }
}

ZKUVector3 QXCameraStageViewTrackingPoint::getLookAt() const
{
    ZKUVector3 lookAt;
    for (unsigned int i = 0; i < mBoneCount; ++i)
    {
        lookAt += mBones[i].getLookAt() * mBones[i].getWeight();
    }
    return lookAt;
}
