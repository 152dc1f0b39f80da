#pragma once
#include "core/message/ZKUMessage.h"

class IZKEntity;

// A message naming one entity by pointer, for synchronous dispatch only: it keeps every operation
// of the plain message, so a clone or a message made from data carries no entity.
class ZKEntityMsg : public ZKUMessage
{
public:
    // The entity is not owned and may be null.
    ZKEntityMsg(unsigned int typeId, IZKEntity* entity) : ZKUMessage(typeId), mpEntity(entity) {}

    IZKEntity* getEntity() const { return mpEntity; }

private:
    IZKEntity* mpEntity;
};
