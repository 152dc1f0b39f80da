#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

class IZKPropertyMapAllocator;
class IZKUMessageHandler;
class IZKUXMLAllocator;
class QXMessageRegistrationManager;

// The game's factory of services, so that a platform can substitute its own implementations. The
// caller owns what it returns.
class IQXServiceFactory
{
public:
    virtual ~IQXServiceFactory() = default;
    // The property-map memory, installed as the map allocator; called before the first map is made.
    virtual IZKPropertyMapAllocator* createPropertyMapPool() = 0;
    // The XML node pools (allocation bucket 69).
    virtual IZKUXMLAllocator* createXMLPool() = 0;
    // The one message bus, installed as the message handler.
    virtual IZKUMessageHandler* createMessageManager() = 0;
    // Every layer's message types registered with the type manager and factory singletons.
    virtual QXMessageRegistrationManager* createMessageRegistry() = 0;
    // The declared type of every library's keys, the game's registered first so that they win.
    virtual ZKPropertyKeyToTypeMap* createPropertyKeyToTypeMap() = 0;
};
