#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "logic/IZKPropertyMapOperator.h"

#include <utility>
#include <vector>

// Dispatches its messages, in order, each time it runs; the operated map is not read. The same
// message objects go out every time.
template <eAllocBucket Bucket> class ZKAMessageSender : public IZKPropertyMapOperator
{
public:
    using Messages =
        std::vector<ZKURefCountedPtr<ZKUMessage>, ZKAllocator<ZKURefCountedPtr<ZKUMessage>, Bucket>>;

    explicit ZKAMessageSender(IZKUMessageHandler& handler) : mpHandler(&handler) {}

    void addMessage(ZKURefCountedPtr<ZKUMessage> message) { mMessages.push_back(std::move(message)); }
    void reserve(unsigned long count) { mMessages.reserve(count); }
    Messages const& getMessages() const { return mMessages; }

    void operate(IZKPropertyMap&) override
    {
        // By index with a reference held: a listener may run this sender again or drop it.
        for (unsigned long i = 0; i < mMessages.size(); ++i)
        {
            ZKURefCountedPtr<ZKUMessage> const message = mMessages[i];
            if (message)
            {
                mpHandler->dispatchMessage(*message);
            }
        }
    }
    ZKPropertyType getOperatorType() const override { return kPropertyType_MessageSender; }

protected:
    IZKUMessageHandler& getHandler() const { return *mpHandler; }

private:
    Messages mMessages;
    IZKUMessageHandler* mpHandler;
};
