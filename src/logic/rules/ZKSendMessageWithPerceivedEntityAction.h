#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "logic/rules/IZKAction.h"

class IZKUMessageHandler;

// Dispatches its prepared message; a property-map message first gets the entity perceived in one
// slot as "SecondEntity" (the null handle while the slot is empty or there are no records).
class ZKSendMessageWithPerceivedEntityAction final : public IZKAction
{
public:
    ZKSendMessageWithPerceivedEntityAction(IZKUMessageHandler& bus, ZKURefCountedPtr<ZKUMessage> message,
                                           ZKURefCountedPtr<ZKPerceptionInfoContainer> records,
                                           ePerceptionInfoTypes kind)
        : mBus(bus), mMessage(std::move(message)), mRecords(std::move(records)), mKind(kind)
    {
    }

    void execute() override;

private:
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<ZKUMessage> mMessage;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mRecords;
    ePerceptionInfoTypes mKind;
};
