#pragma once
#include "entity/IZKEntityOperator.h"

class IZKEntityMgr;

// Asks the manager to destroy each entity it is applied to.
class ZKEntityDeletionOperator : public IZKEntityOperator
{
public:
    explicit ZKEntityDeletionOperator(IZKEntityMgr& manager) : mManager(manager) {}
    // Always true.
    bool operateOnEnt(IZKEntity& entity) override;

private:
    IZKEntityMgr& mManager;
};
