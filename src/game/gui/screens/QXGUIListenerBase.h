#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"

#include <vector>

// Base of the screens that open on an activation message: the message types they want only while
// open (their GUI actions) are subscribed on activation and dropped on deactivation, each once
// however often either is called.
class QXGUIListenerBase : public ZKUListener
{
public:
    explicit QXGUIListenerBase(IZKUMessageHandler& bus) : ZKUListener(bus) {}

    virtual void handleActivate();
    virtual void handleDeactivate();
    bool isActive() const { return mActive; }

protected:
    // For derived constructors; no duplicate check.
    void addMessageIdToRegisterFor(unsigned int const& id) { mMessageIDs.push_back(id); }

private:
    static constexpr eAllocBucket kAllocBucketIDs = static_cast<eAllocBucket>(78);

    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketIDs>> mMessageIDs;
    bool mActive = false;
};
