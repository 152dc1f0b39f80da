#pragma once
// A message bus installed as the bus singleton with every layer's message types registered, and a
// listener that logs the types it hears.
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "property/PropertyMapTestSupport.h"

#include <initializer_list>
#include <vector>

class GameAppBusTest : public PropertyMapTest
{
protected:
    GameAppBusTest()
    {
        mRegistries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                            *ZKUMessageFactory::getMessageFactory());
        IZKUMessageHandler::setMessageManager(&mBus);
    }
    ~GameAppBusTest() override
    {
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
    }

    ZKUMessageManager mBus;

private:
    QXMessageRegistrationManager mRegistries;
};

// Keeps every message of the given types that reaches it, cloned.
class HeardMessages : public ZKUListener
{
public:
    HeardMessages(IZKUMessageHandler& bus, std::initializer_list<unsigned int> types) : ZKUListener(bus)
    {
        for (unsigned int type : types)
            bus.subscribeToMessage(type, this);
    }
    // Those sent to the target alone.
    HeardMessages(IZKUMessageHandler& bus, unsigned int target, std::initializer_list<unsigned int> types)
        : ZKUListener(bus)
    {
        for (unsigned int type : types)
            bus.subscribeToTargetedMessage(target, type, this);
    }
    void processMessage(ZKUMessage const& message) override { types.push_back(message.getTypeId()); }

    std::vector<unsigned int> types;
};
