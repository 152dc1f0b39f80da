/*
 * Wraps a callback pointer in a message; its type id must be registered before construction.
 */
#include "render/ZKRRemoveGlobalMatCBMessage.h"

#include "render/ZKRMsg.h"

ZKRRemoveGlobalMatCBMessage::ZKRRemoveGlobalMatCBMessage(ZKRMaterialCB::CallbackObject const* callback)
    : ZKUMessage(ZKRMsg::RemoveGlobalMaterialCallback), mpCallback(callback)
{
}
