/*
 * Reads one bone's names and weight from a property map, then copies the translation found under
 * either name into a stored position. init has to come before update, which returns false and asks
 * nothing until mValid is set.
 */
#include "game/camera/QXCameraStageViewTrackingBone.h"

#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKUTransform.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

bool QXCameraStageViewTrackingBone::init(IZKPropertyMap const* map)
{
    mWeight = map != nullptr ? 0.0f : 1.0f;
    if (map != nullptr)
    {
        GetProperty(*map, kBoneNameToken, mBoneName);
        mHasAlternate = GetProperty(*map, kAlternateBoneNameToken, mAlternateBoneName);
        GetProperty(*map, kBoneWeightToken, mWeight);
    }
    mValid = true;
    return true;
}

bool QXCameraStageViewTrackingBone::update(IZKBehaviorComponent const* behaviour)
{
    if (!mValid || behaviour == nullptr)
    {
        return false;
    }
    ZKUTransform transform;
    // The || stops at the first hit, so the alternate lookup cannot overwrite a transform already
    // found.
    bool const found = behaviour->getBoneTransform(mBoneName, transform) ||
                       (mHasAlternate && behaviour->getBoneTransform(mAlternateBoneName, transform));
    if (found)
    {
        mPosition = transform.getTranslation();
    }
    return found;
}
