#pragma once
#include "core/message/IZKMessageTypeRegistry.h"
#include "core/message/ZKUMessageTypeManager.h"

// The animal AI's message types, with ids from 11000. Its names and prototypes arrive with its library; until
// then it only claims its range.
class JVRMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 11000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override
    {
        typeManager->setNextTypeId(kFirstTypeId);
    }
    void initMessageFactory(IZKUMessageFactory*) override {}
};
