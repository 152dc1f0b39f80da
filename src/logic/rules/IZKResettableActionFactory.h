#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKResettableAction;

// Builds a resettable action (a container of test-to-action pairs) from its description.
class IZKResettableActionFactory
{
public:
    virtual ~IZKResettableActionFactory() = default;
    // A new action the caller owns, or null.
    virtual IZKResettableAction* create(ZKURefCountedPtr<IZKPropertyMap> description) = 0;
};
