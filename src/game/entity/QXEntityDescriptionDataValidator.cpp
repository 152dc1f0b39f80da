#include "game/entity/QXEntityDescriptionDataValidator.h"

#include "core/file/ZKUResourceName.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValue.h"
#include "resource/eControllerType.h"
#include "resource/eMotionType.h"

void QXEntityDescriptionDataValidator::handlePropertyMap(IZKPropertyMap& description) const
{
    // Descriptions are shared and live as long as the property-map cache.
    constexpr eAllocBucket kBucket = kAllocBucketGeneral;
    if (description[kMotionTypeToken].getBaseValue() == nullptr)
    {
        description.setProperty(kMotionTypeToken, kMotionFixed, kBucket);
    }
    if (description[kControllerTypeToken].getBaseValue() == nullptr)
    {
        description.setProperty(kControllerTypeToken, kControllerNoController, kBucket);
    }
    if (description[kModelNameToken].getBaseValue() == nullptr)
    {
        description.setProperty(kModelNameToken, ZKUResourceName::sInvalidResourceName, kBucket);
    }
}
