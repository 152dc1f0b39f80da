#pragma once
#include "entity/ZKController.h"
#include "entity/controller/ZKCollisionResponder.h"

// Hears collisions for its responder while listening: from the start and whenever its entity is
// not held ("EntityBeingHeld"), or, with a subscription-setting message, only while the last such
// message said true.
class ZKCollisionResponderController final : public ZKController
{
public:
    // subscriptionSettingMessage 0: none.
    ZKCollisionResponderController(IZKUMessageHandler& handler, IZKUTimekeeper const& timekeeper,
                                   unsigned int id, ZKEntityHandle& entity,
                                   ZKURefCountedPtr<IZKPropertyMapOperator>& responses, float impactThreshold,
                                   float minimumBlockingTime, unsigned int subscriptionSettingMessage,
                                   ZKURefCountedPtr<ZKSelectPropertyCopier> ours,
                                   ZKURefCountedPtr<ZKSelectPropertyCopier> theirs);

    void subscribeToCollisionMsg();
    void unsubscribeToCollisionMsg();
    // Listens when the message's bool equals listenOn, otherwise stops.
    void handleSubscriptionSettingMessage(ZKUMessage const& message, bool listenOn);
    void processMessage(ZKUMessage const& message) override;
    void update() override {}

    ZKCollisionResponder const& getResponder() const { return mResponder; }

private:
    ZKCollisionResponder mResponder;
    bool mSubscribed = false;
    unsigned int mSubscriptionSettingMessage;
};
