#pragma once
#include "property/value/ZKPropertyMapOperatorList.h"

// Runs every operator in list order.
class ZKPropertyMapOperatorListSequence final : public ZKPropertyMapOperatorList
{
public:
    // Operators that an operator adds to this list meanwhile run too; null entries are skipped.
    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_PropertyMapOperatorList; }
};
