#pragma once

class IZKUMessageFactory;
class ZKUMessageTypeManager;

// One library's message types: it binds its type names to ids from its own base, keeps each id
// in a static holder named after the type, and registers a prototype for each type that data
// may name.
class IZKMessageTypeRegistry
{
public:
    virtual ~IZKMessageTypeRegistry() = default;
    // Starts the type manager at the registry's base and assigns the names in the registry's order.
    virtual void registerMessageTypes(ZKUMessageTypeManager* typeManager) = 0;
    virtual void initMessageFactory(IZKUMessageFactory* factory) = 0;
};
