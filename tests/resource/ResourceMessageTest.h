#pragma once
// A bus with the application framework's message types registered, for the resource services
// that listen or send.
#include "core/message/BusTestSupport.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"

class ResourceMessageTest : public MessageTest
{
protected:
    ResourceMessageTest()
    {
        mRegistry.registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mRegistry.initMessageFactory(ZKUMessageFactory::getMessageFactory());
    }

    ZKAMessageTypeRegistry mRegistry;
    ZKUMessageManager mBus;
    BusLog mLog;
};
