#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUpdateable;
class ZKEntityHandle;
class ZKPerceptionInfoContainer;

// Makes one row of an animal's AI controller list for the animal, or declines (null: the row is
// left out).
class IJVRAISubControllerFactory
{
public:
    struct Args
    {
        IZKUMessageHandler& bus;
        ZKEntityHandle& entity;
        IZKPropertyMap& variableTable;
        ZKURefCountedPtr<ZKPerceptionInfoContainer> const& perception;
        // The row's own description map, for rows that have one.
        ZKURefCountedPtr<IZKPropertyMap> description;
    };

    virtual ~IJVRAISubControllerFactory() = default;
    // A new sub-controller the caller owns, or null.
    virtual IZKUpdateable* createController(Args const& args) = 0;
};
