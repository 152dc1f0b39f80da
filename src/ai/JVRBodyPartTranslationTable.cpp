/*
 * Keeps index ranges in a sorted map and converts that map from and to rows of property maps. Rows
 * come in through addTranslations, which checks each one and hands it to addTranslation; lookups
 * scan the sorted entries from the lowest minimum up. makeRows writes the entries out under the
 * same four keys that addTranslations reads.
 */
#include "ai/JVRBodyPartTranslationTable.h"

#include "ai/JVRPropKeys.h"
#include "core/math/IZKErrorHandler.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/PropertyTypeValuePair.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "core/memory/ZKMemoryOperators.h"

void JVRBodyPartTranslationTable::addTranslation(int const& minIndex, int const& maxIndex,
                                                 ZKStringToken const& bodyPart,
                                                 ZKBodyRegionEnum::eBodyRegion const& region)
{
    // Only an identical pair overwrites: (1, 5) and (1, 6) are two keys, so both entries stay.
    mTranslations[Range(minIndex, maxIndex)] = Value{bodyPart, region};
}

void JVRBodyPartTranslationTable::addTranslations(IZKPropertyVector const& rows, IZKErrorHandler& errors)
{
    for (PropertyTypeValuePair const& row : rows)
    {
        auto const* const map =
            row.value != nullptr ? row.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        // Covers a missing value, a value of another type and an empty map pointer alike; none of
        // them is reported.
        if (map == nullptr || !*map)
        {
            continue;
        }
        int const* const minIndex = (*map)->getCheckedPointer<int>(kMinIndexToken);
        int const* const maxIndex = (*map)->getCheckedPointer<int>(kMaxIndexToken);
        ZKStringToken const* const bodyPart = (*map)->getCheckedPointer<ZKStringToken>(kBodyPartToken);
        auto const* const region = (*map)->getCheckedPointer<ZKBodyRegionEnum::eBodyRegion>(kBodyRegionToken);
        // All four pointers are tested before the first is dereferenced, so a partial row leaves
        // the table unchanged.
        if (minIndex == nullptr || maxIndex == nullptr || bodyPart == nullptr || region == nullptr)
        {
            errors.report("A body-part translation without \"MinIndex\", \"MaxIndex\", \"BodyPart\" or "
                          "\"BodyRegion\" is left out.");
            continue;
        }
        addTranslation(*minIndex, *maxIndex, *bodyPart, *region);
    }
}

JVRBodyPartTranslationTable::Value const& JVRBodyPartTranslationTable::getValueFromIndex(int index) const
{
    for (auto const& [range, value] : mTranslations)
    {
        // The minimums ascend, so once one lies above the index no later range can hold it. With
        // (0, 3), (2, 8) and (10, 12), index 5 passes the first range and is answered by the
        // second; index 9 stops at the third and gets the default.
        if (range.first > index)
        {
            break;
        }
        if (index <= range.second)
        {
            return value;
        }
    }
    return mDefault;
}

ZKURefCountedPtr<IZKPropertyVector> JVRBodyPartTranslationTable::makeRows(eAllocBucket bucket) const
{
    ZKURefCountedPtr<IZKPropertyVector> const rows(new (bucket) ZKPropertyVector);
    for (auto const& [range, translation] : mTranslations)
    {
        ZKURefCountedPtr<IZKPropertyMap> const row(ZKPropertyMapFactory().createPropertyMap(bucket));
        // A failed allocation gives up the rows gathered so far, so the caller gets the whole
        // table or null, not a part of it.
        if (!rows || !row)
        {
            return nullptr;
        }
        row->setProperty(kMinIndexToken, range.first, bucket);
        row->setProperty(kMaxIndexToken, range.second, bucket);
        row->setProperty(kBodyPartToken, translation.bodyPart, bucket);
        row->setProperty(kBodyRegionToken, translation.region, bucket);
        rows->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(bucket, row));
    }
    return rows;
}
