#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"

#include <functional>
#include <vector>

// A bus that keeps a clone of every message dispatched at once, with its target (0: broadcast).
// The engine's and the application's message names are registered so their ids differ.
class RecordingBus : public IZKUMessageHandler
{
public:
    struct Sent
    {
        unsigned int target;
        ZKURefCountedPtr<ZKUMessage> message;
    };

    RecordingBus()
    {
        static bool const sRegistered = [] {
            ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
            ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
            return true;
        }();
        static_cast<void>(sRegistered);
    }

    void update() override {}
    void dispatchMessage(ZKUMessage const& message) override { record(0, message); }
    void enqueueMessage(ZKUMessage const*) override {}
    void subscribeToMessage(unsigned int, ZKUListener*) override {}
    void unsubscribeToMessage(unsigned int, ZKUListener*) override {}
    void subscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void unsubscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void dispatchTargetedMessage(unsigned int target, ZKUMessage const& message) override
    {
        record(target, message);
    }

    std::vector<Sent> mSent;
    // Called at dispatch, for messages that refer to their sender's data.
    std::function<void(unsigned int, ZKUMessage const&)> mOnSend;

private:
    void record(unsigned int target, ZKUMessage const& message)
    {
        if (mOnSend)
        {
            mOnSend(target, message);
        }
        mSent.push_back({target, message.clone()});
    }
};
