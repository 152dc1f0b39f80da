#include "logic/rules/ZKComparisonDescription.h"

#include "core/math/ZKEntityHandle.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKEntityHandle const& ZKComparisonDescription::readEntity(IZKPropertyMap const& description)
{
    return description.getEntityHandle(kTransientEntityHandleToken, ZKEntityHandle::Null);
}

void ZKComparisonDescription::writeEntity(IZKPropertyMap const& description, ZKEntityHandle const& entity)
{
    const_cast<IZKPropertyMap&>(description)
        .setProperty(kTransientEntityHandleToken, entity, kAllocBucketLoading);
}
