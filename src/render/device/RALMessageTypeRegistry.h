#pragma once
#include "core/message/IZKMessageTypeRegistry.h"
#include "core/message/ZKUMessageTypeManager.h"

// The render layer's message types, with ids from 16000. Its names and prototypes arrive with its library;
// until then it only claims its range.
class RALMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 16000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override
    {
        typeManager->setNextTypeId(kFirstTypeId);
    }
    void initMessageFactory(IZKUMessageFactory*) override {}
};
