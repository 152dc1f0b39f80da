/*
 * Turns one element of the entity-group configuration into a data object with the group's
 * descriptions and its two withholding flags. The identifier goes back through the out parameter
 * and the object through the return value.
 */
#include "game/entity/QXExhibitItemGroupIDDataFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXExhibitItemGroupIDData.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

ZKAEntityGroupIDData* QXExhibitItemGroupIDDataFactory::createGroupData(IZKPropertyMap const& element,
                                                                       ZKIdentifier& id)
{
    // Written before the early return, so the caller gets the identifier even when the result is
    // null.
    id = element.getPropertyConst<ZKIdentifier>(kEntityGroupIDToken, ZKIdentifier::sInvalidIdentifier);
    ZKURefCountedPtr<IZKPropertyVector> const names = element.getPropertyVector(kEntityDescriptionNameListToken, nullptr);
    if (!names || names->size() == 0)
    {
        return nullptr;
    }
    auto* const data = new (ZKAEntityGroupIDData::kAllocBucketDescriptions)
        QXExhibitItemGroupIDData(element.getBool(kAdultDisableToken, false), element.getBool(kBabyDisableToken, false));
    ZKAEntityGroupIDData::DescriptionList& list = data->getEntityDescriptionNames();
    list.reserve(names->size());
    for (unsigned long i = 0; i < names->size(); ++i)
    {
        ZKPropertyValue const* const name = names->at(i);
        // A list holding only entries of other types passes the size check above and still gives
        // an object, with an empty description list.
        if (name != nullptr && name->readsAs<ZKUnicodeString>())
        {
            list.push_back(name->get<ZKUnicodeString>());
        }
    }
    return data;
}
