#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUMessage.h"

#include <vector>

class IZKMessageTypeRegistry;
class IZKUMessageFactory;
class ZKUMessageTypeManager;

// Owns one message registry per layer and runs them once at start-up. The order of the list fixes
// the order of registration: utility, game, UI, AI, application framework, rendering, render layer,
// navigation.
class QXMessageRegistrationManager
{
public:
    QXMessageRegistrationManager() = default;
    ~QXMessageRegistrationManager();
    QXMessageRegistrationManager(QXMessageRegistrationManager const&) = delete;
    QXMessageRegistrationManager& operator=(QXMessageRegistrationManager const&) = delete;

    // Every layer's names first, so that every id is known, then every layer's prototypes. Makes
    // the registries on the first call.
    void registerAllMessageTypes(ZKUMessageTypeManager& typeManager, IZKUMessageFactory& factory);

private:
    void setupRegistryContainer();

    std::vector<IZKMessageTypeRegistry*,
                ZKAllocator<IZKMessageTypeRegistry*, ZKUMessage::kAllocBucketMessages>>
        mRegistries;
};
