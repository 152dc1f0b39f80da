#pragma once
#include "core/math/ZKEntityHandle.h"
#include "logic/rules/IZKAction.h"

// "AddCollisionMessage" and "RemoveCollisionMessage": adds or removes its message type at the
// collision-callback manager its animal names, looked up each time it runs; nothing without one.
class JVRCollisionMessageAction final : public IZKAction
{
public:
    JVRCollisionMessageAction(ZKEntityHandle const& entity, unsigned int messageType, bool add)
        : mEntity(entity), mMessageType(messageType), mAdd(add)
    {
    }

    void execute() override;

private:
    ZKEntityHandle mEntity;
    unsigned int mMessageType;
    bool mAdd;
};
