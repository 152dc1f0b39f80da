#pragma once
#include "core/math/ZKURefCounted.h"
#include "property/keys/ZKPropertyType.h"

class IZKPropertyMap;

// Acts on a property map: sets, counts, sends or tests. Operators are shared through counted
// pointers; the operator type is the property type under which data files name the operator's kind.
class IZKPropertyMapOperator : public ZKURefCounted
{
public:
    virtual ~IZKPropertyMapOperator() = default;
    virtual void operate(IZKPropertyMap& map) = 0;
    virtual ZKPropertyType getOperatorType() const { return kPropertyType_PropertyMapOperator; }
};
