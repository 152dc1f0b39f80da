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
    // Looked up through the read-only view, which searches a description's archetypes too: the
    // writable look-up sees its own properties only, and a default written there would hide the
    // value it inherits.
    IZKPropertyMap const& readable = description;
    if (readable[kMotionTypeToken].getBaseValue() == nullptr)
    {
        description.setProperty(kMotionTypeToken, kMotionFixed, kBucket);
    }
    if (readable[kControllerTypeToken].getBaseValue() == nullptr)
    {
        description.setProperty(kControllerTypeToken, kControllerNoController, kBucket);
    }
    if (readable[kModelNameToken].getBaseValue() == nullptr)
    {
        description.setProperty(kModelNameToken, ZKUResourceName::sInvalidResourceName, kBucket);
    }
}
