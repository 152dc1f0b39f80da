#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKController;
class IZKControllerFactoryManager;
class IZKPropertyMap;
class IZKUMessageHandler;
class ZKEntityHandle;

// The controllers an updater owns and updates in list order, built from its description's
// "SubControllers" list.
class QXSubControllers
{
public:
    // Where the updaters themselves are allocated.
    static constexpr eAllocBucket kAllocBucketUpdaters = static_cast<eAllocBucket>(13);
    static constexpr eAllocBucket kAllocBucketSubControllers = static_cast<eAllocBucket>(50);
    using List = std::vector<IZKController*, ZKAllocator<IZKController*, kAllocBucketSubControllers>>;

    // One controller per entry the factories answer, in list order; an entry that yields none is
    // left out, so every stored controller can be updated.
    static List create(IZKControllerFactoryManager& factories, IZKUMessageHandler& handler,
                       ZKEntityHandle& entity, IZKPropertyMap const& description);
    static void update(List const& controllers);
    static void destroy(List& controllers);
};
