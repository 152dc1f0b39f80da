#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKGameStateOperator;
class IZKPropertyMap;

// Builds an operator from its description; the caller owns it. Null when nothing can be built.
class IZKGameStateOperatorFactory
{
public:
    virtual ~IZKGameStateOperatorFactory() = default;
    virtual IZKGameStateOperator*
    createOperator(ZKURefCountedConstPtr<IZKPropertyMap> const& description) const = 0;
};
