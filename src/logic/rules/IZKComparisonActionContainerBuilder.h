#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKResettableAction;
class ZKEntityHandle;
class ZKStringToken;

// Assembles a container of test-to-action pairs, one pair at a time: tests and actions are built
// from their descriptions into the current pair.
class IZKComparisonActionContainerBuilder
{
public:
    virtual ~IZKComparisonActionContainerBuilder() = default;
    virtual void addComparison(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                               IZKPropertyMap& variableTable) = 0;
    virtual void addAction(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                           IZKPropertyMap& variableTable) = 0;
    // Starts a new pair; the count of pairs only sizes storage.
    virtual void addComparisonActionPair(unsigned long expectedPairCount) = 0;
    virtual void setComparisonActionPairName(ZKStringToken& name) = 0;
    // The finished container, which the caller then owns.
    virtual IZKResettableAction* getContainerAndEjectOwnership() = 0;
};
