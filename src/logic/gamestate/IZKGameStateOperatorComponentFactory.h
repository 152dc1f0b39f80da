#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKAGameStateOperatorLogger;
class IZKGameStateOperatorComponent;
class IZKPropertyMap;

// Builds a component from its description; the caller owns it. Null when nothing can be built.
// Components that log keep the logger (not owned) and composites hand it to their children.
class IZKGameStateOperatorComponentFactory
{
public:
    virtual ~IZKGameStateOperatorComponentFactory() = default;
    virtual IZKGameStateOperatorComponent*
    createComponent(ZKURefCountedConstPtr<IZKPropertyMap> const& description,
                    IZKAGameStateOperatorLogger& logger) const = 0;
};
