/*
 * Reads a symptom from its description and measures points against the bone it sits on, by
 * distance and by direction on screen. Both measurements look the bone up on each call, so they
 * follow the animation, and both have a fixed answer for a missing bone.
 */
#include "entity/gameplay/ZKASymptom.h"

#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/ZKRCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
ZKASymptom makeNullSymptom()
{
    ZKASymptom none;
    // A default symptom has radius 0.5, so the null one must have it cleared.
    none.radius = 0.0f;
    return none;
}
} // namespace

ZKASymptom const kNullSymptom = makeNullSymptom();

ZKASymptom::ZKASymptom(IZKPropertyMap const& description)
    : name(description.getStringToken(kDescriptionLocIDToken, ZKStringToken::sEmptyString)),
      guiFileName(description.getUnicodeString(kGUIFileNameToken, ZKUnicodeString::kEmpty)),
      soundName(description.getStringToken(kSoundNameToken, ZKStringToken::sEmptyString)),
      radius(description.getFloat(kRadiusToken, 0.5f)),
      boneName(description.getStringToken(kBoneNameToken, ZKStringToken::sEmptyString)),
      weight(description.getUnsignedInt(kWeightToken, 1000)),
      requiresMagicMoment(description.getBool(kRequiresMagicMomentToken, false))
{
}

float ZKASymptom::getRadius(IZKEntity const& animal) const
{
    // An animal without a scale counts as 1. A radius of 0.5 at scale 2 gives 1.
    return radius * animal.getFloat(kEntityScaleToken, 1.0f);
}

float ZKASymptom::getDistance(IZKEntity const& animal, ZKUVector3 const& point) const
{
    ZKUTransform bone;
    // The marker is matched with a tolerance: x = -1000.004 still means no point, -1000.01 does
    // not. Testing it first also saves the bone lookup.
    if (std::fabs(point.x - kNoPointX) < 0.0055f || !animal.getAnimatedBoneTransform(boneName, bone))
    {
        return kNoDistance;
    }
    ZKUVector3 const d = point - bone.getTranslation();
    // An offset of (3, 4, 0) has length 5, so a scaled radius of 0.5 leaves 4.5. Inside the sphere
    // the difference is negative and becomes 0.
    return std::max(0.0f, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - getRadius(animal));
}

float ZKASymptom::getScreenArrowDirection(ZKRCamera const& camera, IZKEntity const& animal,
                                          ZKUVector3 const& point) const
{
    ZKUTransform bone;
    if (!animal.getAnimatedBoneTransform(boneName, bone))
    {
        return 0.0f;
    }
    ZKUVector2 boneOnScreen;
    ZKUVector2 pointOnScreen;
    camera.projectPoint(bone.getTranslation(), boneOnScreen);
    camera.projectPoint(point, pointOnScreen);
    float const angle = std::atan2(pointOnScreen.y - boneOnScreen.y, pointOnScreen.x - boneOnScreen.x);
    // Shifts the range of atan2, -pi to pi, to 0 to 1. A point straight along +x from the bone has
    // angle 0 and gives 0.5; one along +y gives 0.75.
    return (std::numbers::pi_v<float> + angle) / (2.0f * std::numbers::pi_v<float>);
}
