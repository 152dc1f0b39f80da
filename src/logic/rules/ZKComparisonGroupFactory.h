#pragma once
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKComparisonGroup.h"

class IZKComparisonFactoryManager;

// Builds a group's members from its "ComparisonList" through the manager. Every member description
// is given the group's "TransientEntityHandle" and "VariableTable" (or none), replacing its own; a
// member that builds nothing is left out, and a group without a list is empty.
class ZKComparisonGroupFactory : public IZKComparisonFactory
{
public:
    explicit ZKComparisonGroupFactory(IZKComparisonFactoryManager& manager) : mManager(manager) {}

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

protected:
    virtual IZKComparison* makeGroup(ZKComparisonGroup::Members members) const = 0;

private:
    IZKComparisonFactoryManager& mManager;
};
