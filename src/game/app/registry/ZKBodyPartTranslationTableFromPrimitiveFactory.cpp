/*
 * Converts a stored value into a shared translation table: the row factory makes a vector of rows,
 * the table takes its translations from them, and the result is wrapped as a property value.
 */
#include "game/app/registry/ZKBodyPartTranslationTableFromPrimitiveFactory.h"

#include "ai/JVRBodyPartTranslationTable.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/convert/ZKPropertyVectorFromPrimitiveFactory.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKBodyPartTranslationTableFromPrimitiveFactory::ZKBodyPartTranslationTableFromPrimitiveFactory(
    ZKPropertyVectorFromPrimitiveFactory* rows, IZKErrorHandler& errors)
    : mpRows(rows), mErrors(errors)
{
}

// Defined here, where the row factory's type is complete: unique_ptr needs that to delete it, and
// the header only forward-declares the class.
ZKBodyPartTranslationTableFromPrimitiveFactory::~ZKBodyPartTranslationTableFromPrimitiveFactory() = default;

ZKPropertyValue* ZKBodyPartTranslationTableFromPrimitiveFactory::create(eAllocBucket bucket,
                                                                        ZKPropertyValue const& value) const
{
    ZKURefCountedPtr<JVRBodyPartTranslationTable> const table(new (bucket) JVRBodyPartTranslationTable);
    if (!table)
    {
        return nullptr;
    }
    // The converted rows are scratch data in the frame bucket; the table and the returned value
    // use the caller's bucket.
    std::unique_ptr<ZKPropertyValue> const converted(mpRows ? mpRows->create(kAllocBucketFrame, value)
                                                            : nullptr);
    auto const* const rows = converted ? converted->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
    if (rows != nullptr && *rows)
    {
        table->addTranslations(**rows, mErrors);
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, table);
}
