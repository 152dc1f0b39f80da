#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;

// Sends the graph event "EventName" to its animal's behaviour component for every collision
// broadcast under "MessageTypeId" in which the animal is the second party. Messages of that type
// that are no collision are ignored.
class JVRCollisionReactionBehaviorEventSender final : public ZKController
{
public:
    JVRCollisionReactionBehaviorEventSender(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                            ZKURefCountedPtr<IZKPropertyMap> const& description);
    ~JVRCollisionReactionBehaviorEventSender() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    ZKStringToken mEventName;
    unsigned int mMessageType;
};
