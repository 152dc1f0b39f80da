#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class IZKUMessageHandler;
class ZKPerceptionInfo;

// Announces achievement-related events of behaviour code as property-map messages saying who was
// involved: "GUID" (the perceived entity), "BehaviorID" and "AssociatedEntityType". The same map
// goes with every event, so a value an event cannot fill keeps what an earlier event wrote.
class ZKAAchievementEventSender
{
public:
    static constexpr eAllocBucket kAllocBucketEventData = static_cast<eAllocBucket>(49);
    static constexpr eAllocBucket kAllocBucketValues = static_cast<eAllocBucket>(4);

    // With an event map of its own, empty.
    explicit ZKAAchievementEventSender(IZKUMessageHandler& messageHandler);
    // Sends the caller's map, with the caller's other keys.
    ZKAAchievementEventSender(IZKUMessageHandler& messageHandler, ZKURefCountedPtr<IZKPropertyMap> eventData);

    // Dispatches the event map at once as a message of that type.
    void sendAchievementEvent(unsigned int type);
    void sendAchievementEventWithPerceptionInfo(unsigned int type, ZKPerceptionInfo const& perceptionInfo);

private:
    void fill(ZKPerceptionInfo const& perceptionInfo);

    IZKUMessageHandler& mMessageHandler;
    ZKURefCountedPtr<IZKPropertyMap> mEventData;
};
