#pragma once
#include "core/message/ZKUMessage.h"

class IZKRHideable;

// "AddOrRemoveHideableMesh": registers the hideable with the hidden-mesh manager, or unregisters
// it. It has no clone of its own, so it is dispatched at once, never queued.
class ZKRAddHideableMessage : public ZKUMessage
{
public:
    ZKRAddHideableMessage(IZKRHideable* hideable, bool add);

    IZKRHideable* getHideable() const { return mpHideable; }
    bool isAdd() const { return mAdd; }

private:
    IZKRHideable* mpHideable;
    bool mAdd;
};
