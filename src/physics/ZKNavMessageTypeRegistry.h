#pragma once
#include "core/message/IZKMessageTypeRegistry.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/string/ZKStringToken.h"
#include "physics/ZKNavMsg.h"

// The navigation library's message types, with ids from 15000: "DrawNavRepAll" only, which has no
// prototype (data never names it).
class ZKNavMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 15000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override
    {
        typeManager->setNextTypeId(kFirstTypeId);
        ZKNavMsg::DrawNavRepAll = typeManager->assignNextTypeId(ZKStringToken("DrawNavRepAll"));
    }
    void initMessageFactory(IZKUMessageFactory*) override {}
};
