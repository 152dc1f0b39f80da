#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKEntityHandle;

// Makes an animal's AI variable table (the animal AI supplies it).
class IZKVariableTableFactory
{
public:
    virtual ~IZKVariableTableFactory() = default;
    // The entity's table (holding "NurseryAnimalScale", among others), or null.
    virtual ZKURefCountedPtr<IZKPropertyMap> create(ZKEntityHandle& entity) = 0;
};
