#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUMessage.h"

// A message naming one entity by its handle.
class ZKUEntityHandleMessage : public ZKUMessage
{
public:
    ZKUEntityHandleMessage(unsigned int typeId, ZKEntityHandle const& entity)
        : ZKUMessage(typeId), mEntity(entity)
    {
    }

    // Same type id and a copy of the handle.
    ZKUMessage* clone() const override;

    ZKEntityHandle const& getEntity() const { return mEntity; }

private:
    ZKEntityHandle mEntity;
};
