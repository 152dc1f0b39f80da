/*
 * Converts a live body-part translation table in two steps: the table is expanded into a property
 * vector of rows, and mRows turns that vector into the result.
 */
#include "game/app/registry/ZKBodyPartTranslationTableToPrimitiveFactory.h"

#include "ai/JVRBodyPartTranslationTable.h"
#include "property/convert/ZKPropertyVectorToPrimitiveFactory.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <memory>

ZKPropertyValue* ZKBodyPartTranslationTableToPrimitiveFactory::create(eAllocBucket bucket,
                                                                      ZKPropertyValue const& live) const
{
    auto const* const table = live.tryGet<ZKURefCountedPtr<JVRBodyPartTranslationTable>>();
    ZKURefCountedPtr<IZKPropertyVector> const rows =
        table != nullptr && *table ? (*table)->makeRows(kAllocBucketFrame) : nullptr;
    if (!rows)
    {
        return nullptr;
    }
    // The wrapper is needed only for this call, so it is deleted on return; the caller's bucket
    // goes to the result alone.
    std::unique_ptr<ZKPropertyValue> const held(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketFrame, rows));
    return held ? mRows.create(bucket, *held) : nullptr;
}
