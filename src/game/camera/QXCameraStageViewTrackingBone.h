#pragma once
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"

class IZKBehaviorComponent;
class IZKPropertyMap;

// One bone a tracking point looks at, with its weight; its last known world position stays when
// the bone cannot be found.
class QXCameraStageViewTrackingBone
{
public:
    // "BoneName", "AlternateBoneName" and "BoneWeight" (0 when absent); a bone without a map
    // weighs 1.
    bool init(IZKPropertyMap const* map);
    // Reads the bone's transform, trying the alternate name when the first is not found; true when
    // one was found.
    bool update(IZKBehaviorComponent const* behaviour);

    ZKUVector3 const& getLookAt() const { return mPosition; }
    float getWeight() const { return mWeight; }
    void setWeight(float weight) { mWeight = weight; }
    bool isValid() const { return mValid; }

private:
    ZKUVector3 mPosition;
    ZKStringToken mBoneName;
    ZKStringToken mAlternateBoneName;
    float mWeight = 0.0f;
    bool mValid = false;
    bool mHasAlternate = false;
};
