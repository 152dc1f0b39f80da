/*
 * Builds the message under its fixed type id, copying the group.
 */
#include "entity/render/ZKAddEntityToViewMsg.h"

#include "core/message/ZKAMsg.h"

ZKAddEntityToViewMsg::ZKAddEntityToViewMsg(IZKEntity* entity, ZKIdentifier const& group)
    : ZKEntityMsg(ZKAMsg::AddEntityToView, entity), mGroup(group)
{
}
