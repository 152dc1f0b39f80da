#pragma once
#include "core/message/IZKMessageTypeRegistry.h"
#include "core/message/ZKUMessageTypeManager.h"

// The UI library's message types, with ids from 10000. Its names and prototypes arrive with its library;
// until then it only claims its range.
class ZKUIMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 10000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override
    {
        typeManager->setNextTypeId(kFirstTypeId);
    }
    void initMessageFactory(IZKUMessageFactory*) override {}
};
