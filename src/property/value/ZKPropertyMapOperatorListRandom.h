#pragma once
#include "property/value/ZKPropertyMapOperatorList.h"

class IZKURandom;

// Runs one operator, chosen at random.
class ZKPropertyMapOperatorListRandom final : public ZKPropertyMapOperatorList
{
public:
    explicit ZKPropertyMapOperatorListRandom(IZKURandom const& random) : mRandom(random) {}

    // An empty list, or a null entry chosen, does nothing.
    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_PropertyMapOperatorRandom; }

private:
    IZKURandom const& mRandom;
};
