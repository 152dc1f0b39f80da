/*
 * Test doubles for the message bus and for input handlers, which let tests compare whole sequences
 * of calls. The bus turns a plain dispatch into a log string and hands the message straight to the
 * matching subscribers, so its effects are visible as soon as dispatchMessage returns. Handlers
 * append to a log that the test owns, so calls on several handlers form one sequence whose order
 * can be checked. Targeted messages are ignored.
 */
#pragma once
// A bus that records what is dispatched, and input handlers that log their calls.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessage.h"
#include "input/IZKAInputHandler.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Dispatches at once to its subscribers and logs "type" or "type=value" for int and bool messages.
class InputTestBus : public IZKUMessageHandler
{
public:
    void update() override {}
    void dispatchMessage(ZKUMessage const& message) override
    {
        std::string entry = std::to_string(message.getTypeId());
        if (auto const* number = dynamic_cast<ZKUIntMessage const*>(&message))
            entry += "=" + std::to_string(number->getValue());
        if (auto const* flag = dynamic_cast<ZKUBoolMessage const*>(&message))
            entry += flag->getValue() ? "=true" : "=false";
        log.push_back(entry);
        // Walks a copy, because processMessage may subscribe or unsubscribe and so invalidate
        // iterators into subscribers. A listener removed during a dispatch can still be called in
        // that round, and one added waits for the next.
        std::vector<std::pair<unsigned int, ZKUListener*>> const now = subscribers;
        for (auto const& [type, listener] : now)
            if (type == message.getTypeId())
                listener->processMessage(message);
    }
    // Takes ownership and frees the message, with no log entry and no delivery.
    void enqueueMessage(ZKUMessage const* message) override { delete message; }
    void subscribeToMessage(unsigned int typeId, ZKUListener* listener) override
    {
        subscribers.emplace_back(typeId, listener);
    }
    void unsubscribeToMessage(unsigned int typeId, ZKUListener* listener) override
    {
        // Drops every equal pair, so a listener subscribed twice to a type is gone after one call.
        std::erase(subscribers, std::pair<unsigned int, ZKUListener*>(typeId, listener));
    }
    void subscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void unsubscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void dispatchTargetedMessage(unsigned int, ZKUMessage const&) override {}

    std::vector<std::string> log;
    std::vector<std::pair<unsigned int, ZKUListener*>> subscribers;
};

// Logs "name.call" into a shared log; update runs an optional action.
class LoggingHandler : public IZKAInputHandler
{
public:
    LoggingHandler(std::string name, std::vector<std::string>& log, float priority = 0.0f)
        : mName(std::move(name)), mLog(log), mPriority(priority)
    {
    }
    void activate() override { mLog.push_back(mName + ".activate"); }
    void deactivate() override { mLog.push_back(mName + ".deactivate"); }
    void update() override
    {
        // Logged before the action, so whatever the action causes comes after this entry.
        mLog.push_back(mName + ".update");
        if (onUpdate)
            onUpdate();
    }
    void reinitialize() override { mLog.push_back(mName + ".reinitialize"); }
    float getUpdatePriority() const override { return mPriority; }

    std::function<void()> onUpdate;

private:
    std::string mName;
    // Held by reference, so the log must outlive the handler.
    std::vector<std::string>& mLog;
    float mPriority;
};

using CallLog = std::vector<std::string>;
