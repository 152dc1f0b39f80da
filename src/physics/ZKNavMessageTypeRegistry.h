#pragma once
#include "core/message/IZKMessageTypeRegistry.h"
#include "core/message/ZKUMessageTypeManager.h"

// The navigation library's message types, with ids from 15000. Its names and prototypes arrive with its
// library; until then it only claims its range.
class ZKNavMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 15000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override
    {
        typeManager->setNextTypeId(kFirstTypeId);
    }
    void initMessageFactory(IZKUMessageFactory*) override {}
};
