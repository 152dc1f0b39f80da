#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKComparisonActionContainerBuilder;
class IZKPropertyMap;
class IZKPropertyVector;
class IZKResettableAction;
class ZKEntityHandle;

// Builds a container of test-to-action pairs through a builder.
class IZKComparisonActionContainerFactory
{
public:
    virtual ~IZKComparisonActionContainerFactory() = default;
    // The container the caller then owns, or null.
    virtual IZKResettableAction* create(IZKComparisonActionContainerBuilder& builder, ZKEntityHandle& entity,
                                        ZKURefCountedPtr<IZKPropertyVector> pairs,
                                        IZKPropertyMap& variableTable) = 0;
};
