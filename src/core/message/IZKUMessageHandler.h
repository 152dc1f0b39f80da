#pragma once

class ZKUListener;
class ZKUMessage;

// The message bus. Dispatch is synchronous: every listener subscribed to the message's type (for
// the target, when one is given) runs before dispatch returns, highest priority first. Queued
// messages go out at the next update. Only enqueueMessage may be called from other threads.
class IZKUMessageHandler
{
public:
    // The process-wide bus; null until one is installed.
    static IZKUMessageHandler* getMessageManager() { return spMessageManager; }
    static void setMessageManager(IZKUMessageHandler* handler) { spMessageManager = handler; }

    virtual ~IZKUMessageHandler() = default;
    // Dispatches and deletes the messages queued before this call.
    virtual void update() = 0;
    // Reaches listeners subscribed without a target only.
    virtual void dispatchMessage(ZKUMessage const& message) = 0;
    // Takes ownership of message, which is deleted once the next update has dispatched it.
    virtual void enqueueMessage(ZKUMessage const* message) = 0;
    virtual void subscribeToMessage(unsigned int typeId, ZKUListener* listener) = 0;
    virtual void unsubscribeToMessage(unsigned int typeId, ZKUListener* listener) = 0;
    virtual void subscribeToTargetedMessage(unsigned int target, unsigned int typeId,
                                            ZKUListener* listener) = 0;
    virtual void unsubscribeToTargetedMessage(unsigned int target, unsigned int typeId,
                                              ZKUListener* listener) = 0;
    // Reaches listeners subscribed for this target only.
    virtual void dispatchTargetedMessage(unsigned int target, ZKUMessage const& message) = 0;

private:
    static inline IZKUMessageHandler* spMessageManager = nullptr;
};
