/*
 * Stands for one message type and holds no observers itself. Attaching, detaching and notifying
 * all go to the change manager with this object as the subject, so the manager can tell by
 * getType() and the message type id what is meant.
 */
#pragma once
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/IZKObservable.h"

// The arrival of messages of one type.
class ZKObservableMessageType final : public IZKObservable
{
public:
    ZKObservableMessageType(IZKChangeManager& changeManager, unsigned int messageTypeId)
        : mChangeManager(changeManager), mMessageTypeId(messageTypeId)
    {
    }

    void attach(IZKObserver* observer) override { mChangeManager.registerObserver(this, observer); }
    void detach(IZKObserver* observer) override { mChangeManager.unregisterObserver(this, observer); }
    void notify() const override { mChangeManager.notify(this); }
    int getType() const override { return kTypeMessageType; }

    unsigned int getMessageTypeId() const { return mMessageTypeId; }

private:
    IZKChangeManager& mChangeManager;
    unsigned int mMessageTypeId;
};
