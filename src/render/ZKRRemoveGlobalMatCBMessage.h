#pragma once
#include "core/message/ZKUMessage.h"

namespace ZKRMaterialCB
{
class CallbackObject;
}

// "RemoveGlobalMaterialCallback": every effect forgets what it set up for the callback. It has no
// clone of its own, so it is dispatched at once, never queued.
class ZKRRemoveGlobalMatCBMessage : public ZKUMessage
{
public:
    explicit ZKRRemoveGlobalMatCBMessage(ZKRMaterialCB::CallbackObject const* callback);

    ZKRMaterialCB::CallbackObject const* getCallback() const { return mpCallback; }

private:
    ZKRMaterialCB::CallbackObject const* mpCallback;
};
