#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "logic/rules/IZKActionFactory.h"

class IZKUMessageFactory;
class IZKUMessageHandler;

// Base of the factories of actions that send a message described by the description's "PropMap".
class ZKMessageActionFactory : public IZKActionFactory
{
protected:
    ZKMessageActionFactory(IZKUMessageHandler& bus, IZKUMessageFactory const& messages)
        : mBus(bus), mMessages(messages)
    {
    }

    // The message "PropMap" describes; null without one or when its "type" names no message.
    ZKURefCountedPtr<ZKUMessage> readMessage(IZKPropertyMap const& description) const;

    IZKUMessageHandler& mBus;

private:
    IZKUMessageFactory const& mMessages;
};
