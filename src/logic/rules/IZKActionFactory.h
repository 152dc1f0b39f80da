#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKAction;
class IZKPropertyMap;

// Builds one kind of action from its description.
class IZKActionFactory
{
public:
    virtual ~IZKActionFactory() = default;
    // A new action the caller owns, or null when nothing can be built.
    virtual IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) = 0;
};
