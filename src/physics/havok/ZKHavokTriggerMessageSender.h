#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKEntityHandle;
class ZKStringToken;
class ZKUVector3;

// The one builder of "TriggerHit": targeted at the trigger owner's GUID, carrying the entering
// "Entity" (null when it is gone), the trigger body's "RigidBodyName" and the relative "Velocity".
// It rewrites and sends one map of its own, so a listener that keeps a message sees the latest
// trigger's values.
class ZKHavokTriggerMessageSender
{
public:
    static constexpr eAllocBucket kAllocBucketMap = static_cast<eAllocBucket>(15);
    static constexpr eAllocBucket kAllocBucketValues = static_cast<eAllocBucket>(4);

    explicit ZKHavokTriggerMessageSender(IZKUMessageHandler& handler);
    ~ZKHavokTriggerMessageSender();
    ZKHavokTriggerMessageSender(ZKHavokTriggerMessageSender const&) = delete;
    ZKHavokTriggerMessageSender& operator=(ZKHavokTriggerMessageSender const&) = delete;

    void sendTriggerMessage(unsigned int target, ZKEntityHandle& entity, ZKStringToken const& bodyName,
                            ZKUVector3 const& velocity);

private:
    IZKUMessageHandler& mHandler;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
