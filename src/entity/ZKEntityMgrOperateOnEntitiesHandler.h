#pragma once
#include "core/message/ZKUListener.h"

class IZKEntityMgr;

// Runs the property-map operator that an "OperateOnEntities" message carries under "Operator" on
// the map of every entity in the world. A message without an operator does nothing.
class ZKEntityMgrOperateOnEntitiesHandler : public ZKUListener
{
public:
    ZKEntityMgrOperateOnEntitiesHandler(IZKUMessageHandler& handler, IZKEntityMgr& manager);
    ~ZKEntityMgrOperateOnEntitiesHandler() override;

    void processMessage(ZKUMessage const& message) override;

private:
    IZKEntityMgr& mManager;
};
