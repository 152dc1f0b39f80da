#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyVector;

// Completes the entity instances of the setting being loaded once their packfiles are in.
class IQXEntityInstanceDataLoadCompleter
{
public:
    virtual ~IQXEntityInstanceDataLoadCompleter() = default;
    // The entity list as it now stands; null without one.
    virtual ZKURefCountedPtr<IZKPropertyVector> completeInstanceDataLoad() = 0;
};
