#pragma once
#include "core/message/ZKEntityMsg.h"
#include "core/string/ZKIdentifier.h"

// "AddEntityToView": the entity and the render group it is drawn in. Dispatched at once, never
// queued, as every entity message.
class ZKAddEntityToViewMsg : public ZKEntityMsg
{
public:
    ZKAddEntityToViewMsg(IZKEntity* entity, ZKIdentifier const& group);

    ZKIdentifier const& getGroup() const { return mGroup; }

private:
    ZKIdentifier mGroup;
};
