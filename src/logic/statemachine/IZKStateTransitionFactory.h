#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKStateTransition;

// Makes a transition from its description; null when the description makes none.
class IZKStateTransitionFactory
{
public:
    virtual ~IZKStateTransitionFactory() = default;
    virtual IZKStateTransition* createTransition(ZKURefCountedPtr<IZKPropertyMap> map,
                                                 ZKURefCountedPtr<IZKPropertyMap> extraData) = 0;
};
