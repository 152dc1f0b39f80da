#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

#include <memory>

class IZKErrorHandler;
class ZKPropertyVectorFromPrimitiveFactory;

// "JVRBodyPartTranslationTableSmPtr" from a binary map: the stored vector of row maps, converted by
// their declared types, becomes a shared table. Never null: a value that holds no rows gives an
// empty table; errors hears the rows that lack an entry.
class ZKBodyPartTranslationTableFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    // Takes the row factory over.
    ZKBodyPartTranslationTableFromPrimitiveFactory(ZKPropertyVectorFromPrimitiveFactory* rows,
                                                   IZKErrorHandler& errors);
    ~ZKBodyPartTranslationTableFromPrimitiveFactory() override;

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    std::unique_ptr<ZKPropertyVectorFromPrimitiveFactory> const mpRows;
    IZKErrorHandler& mErrors;
};
