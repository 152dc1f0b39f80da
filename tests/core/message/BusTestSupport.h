#pragma once
// Listeners and messages for the bus tests: listeners that log what reaches them and may act on
// it, and messages that count their deletion.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessage.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using BusLog = std::vector<std::string>;

// Logs "name:type" for each message, then runs its action, if any.
class LoggingListener : public ZKUListener
{
public:
    LoggingListener(std::string name, int priority, IZKUMessageHandler& bus, BusLog& log)
        : ZKUListener(priority, bus), mName(std::move(name)), mLog(log)
    {
    }

    void processMessage(ZKUMessage const& message) override
    {
        mLog.push_back(mName + ":" + std::to_string(message.getTypeId()));
        if (onMessage)
        {
            onMessage(message);
        }
    }
    void subscribe(unsigned int typeId) { getMessageHandler().subscribeToMessage(typeId, this); }
    void unsubscribe(unsigned int typeId) { getMessageHandler().unsubscribeToMessage(typeId, this); }

    std::function<void(ZKUMessage const&)> onMessage;

private:
    std::string mName;
    BusLog& mLog;
};

class CountedMessage : public ZKUMessage
{
public:
    CountedMessage(unsigned int typeId, int& deletions) : ZKUMessage(typeId), mDeletions(deletions) {}
    ~CountedMessage() override { ++mDeletions; }

private:
    int& mDeletions;
};
