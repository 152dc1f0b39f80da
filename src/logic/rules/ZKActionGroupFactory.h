#pragma once
#include "logic/rules/IZKActionFactory.h"

class IZKActionFactoryManager;

// Builds a group's members from its "ActionList" through the manager. Every member description is
// given the group's "TransientEntityHandle"; while that entity lives, members also get the
// entity's own "VariableTable" (or none), replacing theirs. A member that builds nothing is left
// out, and a group without a list is empty.
class ZKActionGroupFactory final : public IZKActionFactory
{
public:
    explicit ZKActionGroupFactory(IZKActionFactoryManager& manager) : mManager(manager) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKActionFactoryManager& mManager;
};
