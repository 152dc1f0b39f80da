/*
 * Fixes the message's type id and holds the hideable without owning it.
 */
#include "render/model/ZKRAddHideableMessage.h"

#include "render/ZKRMsg.h"

ZKRAddHideableMessage::ZKRAddHideableMessage(IZKRHideable* hideable, bool add)
    : ZKUMessage(ZKRMsg::AddOrRemoveHideableMesh), mpHideable(hideable), mAdd(add)
{
}
