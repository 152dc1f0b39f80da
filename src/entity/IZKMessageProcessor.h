#pragma once

class ZKUMessage;

// Something the bus delivers messages to through a listener of its own.
class IZKMessageProcessor
{
public:
    virtual ~IZKMessageProcessor() = default;
    virtual void processMessage(ZKUMessage const& message) = 0;
};
