#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUMessage.h"

#include <vector>

class IZKUMessageHandler;
class ZKUListenerBucket;

// Base of every message receiver. A derived class subscribes through the handler it was built
// with; the destructor takes the listener out of every bucket, so that a listener destroyed in
// the middle of a dispatch is skipped and never called again. Listeners must die before the bus.
class ZKUListener
{
public:
    // Where a listener sits: one record per slot it holds.
    struct SubscribedMessage
    {
        unsigned int typeId;
        ZKUListenerBucket* bucket;
    };
    // Dispatch order: higher priority first, empty slots (null) last.
    struct Compare
    {
        bool operator()(ZKUListener const* a, ZKUListener const* b) const
        {
            return a != nullptr && (b == nullptr || a->mPriority > b->mPriority);
        }
    };

    explicit ZKUListener(IZKUMessageHandler& handler) : ZKUListener(0, handler) {}
    ZKUListener(int priority, IZKUMessageHandler& handler) : mPriority(priority), mHandler(handler) {}
    ZKUListener(ZKUListener const&) = delete;
    ZKUListener& operator=(ZKUListener const&) = delete;
    virtual ~ZKUListener();

    virtual void processMessage(ZKUMessage const& message) = 0;

    int getPriority() const { return mPriority; }
    IZKUMessageHandler& getMessageHandler() const { return mHandler; }

    // The bucket calls these as it takes the listener in or lets it go.
    void addSubscribedMessage(unsigned int typeId, ZKUListenerBucket* bucket);
    // Empties the listener's slot in bucket and forgets the record; nothing when there is none.
    void removeSubscribedMessage(unsigned int typeId, ZKUListenerBucket* bucket);
    // A dispatching bucket calls these while it holds a deferred change for the listener, so
    // that a listener destroyed first can withdraw it.
    void addPendingChange(ZKUListenerBucket* bucket);
    void removePendingChange(ZKUListenerBucket* bucket);

private:
    static constexpr eAllocBucket kAllocBucketSubscriptions = ZKUMessage::kAllocBucketMessages;

    int mPriority;
    IZKUMessageHandler& mHandler;
    std::vector<SubscribedMessage, ZKAllocator<SubscribedMessage, kAllocBucketSubscriptions>> mSubscriptions;
    std::vector<ZKUListenerBucket*, ZKAllocator<ZKUListenerBucket*, kAllocBucketSubscriptions>>
        mPendingChanges;
};
