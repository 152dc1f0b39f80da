#pragma once
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"

class ZKPropertyVectorToPrimitiveFactory;

// "JVRBodyPartTranslationTableSmPtr" for a binary map: the table's rows, a vector of maps in range
// order, in their primitive form. Null for a value that holds no table.
class ZKBodyPartTranslationTableToPrimitiveFactory final : public IZKPropertyValueToPrimitiveFactory
{
public:
    explicit ZKBodyPartTranslationTableToPrimitiveFactory(ZKPropertyVectorToPrimitiveFactory const& rows)
        : mRows(rows)
    {
    }

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& live) const override;

private:
    ZKPropertyVectorToPrimitiveFactory const& mRows;
};
