#pragma once
#include "core/message/IZKMessageTypeRegistry.h"

// The utility library's message types (start-up phases, exit and pause, sound and movie requests,
// memory dumps, pointer and HOME-button events, physics, particle and routing events): ids 1 to 78
// into ZKUMsg, and prototypes for the 57 that data may name.
class ZKUMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 1;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override;
    // The rendering library registers the particle event prototypes; the rest of the types without
    // one exist only where code builds them.
    void initMessageFactory(IZKUMessageFactory* factory) override;
};
