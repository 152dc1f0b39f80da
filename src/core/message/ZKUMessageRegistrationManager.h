#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUMessage.h"

#include <span>
#include <vector>

class IZKMessageTypeRegistry;
class IZKUMessageFactory;
class ZKUMessageTypeManager;

// Runs the libraries' registries in a fixed order: all type names first, so that every id is
// known, then all prototypes. The registries are not owned and outlive it.
class ZKUMessageRegistrationManager
{
public:
    ZKUMessageRegistrationManager(std::span<IZKMessageTypeRegistry* const> registries,
                                  ZKUMessageTypeManager& typeManager, IZKUMessageFactory& factory);

    void registerMessageTypes();
    void initMessageFactories();

private:
    std::vector<IZKMessageTypeRegistry*,
                ZKAllocator<IZKMessageTypeRegistry*, ZKUMessage::kAllocBucketMessages>>
        mRegistries;
    ZKUMessageTypeManager& mTypeManager;
    IZKUMessageFactory& mFactory;
};
