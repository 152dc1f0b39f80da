#pragma once
#include "core/memory/eAllocBucket.h"
#include "logic/rules/IZKActionFactory.h"

class IZKUMessageHandler;

// Builds an attention event of kind "AttentionAction" (default "NullEvent") for the description's
// entity, about what it perceives in slot "PerceptionInfoType". Actions and their payloads come
// from the given allocation bucket.
class ZKSendAttentionEventActionFactory final : public IZKActionFactory
{
public:
    ZKSendAttentionEventActionFactory(eAllocBucket bucket, IZKUMessageHandler& bus)
        : mBucket(bucket), mBus(bus)
    {
    }

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    eAllocBucket mBucket;
    IZKUMessageHandler& mBus;
};
