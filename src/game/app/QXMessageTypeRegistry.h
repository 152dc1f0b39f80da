#pragma once
#include "core/message/IZKMessageTypeRegistry.h"
#include "core/message/ZKUMessageTypeManager.h"

// The game's message types, with ids from 5000. Its names and prototypes arrive with its library; until then
// it only claims its range.
class QXMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 5000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override
    {
        typeManager->setNextTypeId(kFirstTypeId);
    }
    void initMessageFactory(IZKUMessageFactory*) override {}
};
