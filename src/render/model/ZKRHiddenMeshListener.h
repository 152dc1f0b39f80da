#pragma once
#include "core/message/ZKUListener.h"

class IZKErrorHandler;
class ZKRHiddenMeshMgr;

// Feeds the hidden-mesh manager from the bus: "AddOrRemoveHideableMesh" registers or unregisters
// a hideable, "ToggleHiddenMeshes" puts the "IntListValue" types of requester slot "IntValue" in
// force. A toggle without both values, or with a slot the manager refuses, is reported and
// changes nothing.
class ZKRHiddenMeshListener : public ZKUListener
{
public:
    ZKRHiddenMeshListener(ZKRHiddenMeshMgr& manager, IZKUMessageHandler& handler, IZKErrorHandler& errors);
    ~ZKRHiddenMeshListener() override;

    void processMessage(ZKUMessage const& message) override;

private:
    void toggleHiddenMeshes(ZKUMessage const& message);

    ZKRHiddenMeshMgr& mManager;
    IZKErrorHandler& mErrors;
};
