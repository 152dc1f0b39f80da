#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// Converts the stored container first (a map or vector, so that everything inside is live) and
// hands the result to the factory that builds the object from it.
class ZKPreloadFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    // Takes second over; first stays its owner's.
    ZKPreloadFromPrimitiveFactory(IZKPropertyValueFromPrimitiveFactory const& first,
                                  IZKPropertyValueFromPrimitiveFactory* second)
        : mFirst(first), mpSecond(second)
    {
    }
    ~ZKPreloadFromPrimitiveFactory() override { delete mpSecond; }
    ZKPreloadFromPrimitiveFactory(ZKPreloadFromPrimitiveFactory const&) = delete;
    ZKPreloadFromPrimitiveFactory& operator=(ZKPreloadFromPrimitiveFactory const&) = delete;

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    IZKPropertyValueFromPrimitiveFactory const& mFirst;
    IZKPropertyValueFromPrimitiveFactory* mpSecond;
};
