/*
 * Adapts a component class to the factory interface, so that such a class needs no handwritten
 * factory. The class must derive from IZKGameStateOperatorComponent, name its kAllocBucket and
 * have a constructor taking description, logger and services.
 */
#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/IZKGameStateOperatorComponentFactory.h"
#include "logic/gamestate/ZKAOperatorComponentServices.h"
#include "property/value/IZKPropertyMap.h"

// The factory of one component class: the component reads its own description keys.
template <class Component>
class ZKAOperatorComponentFactoryOf final : public IZKGameStateOperatorComponentFactory
{
public:
    explicit ZKAOperatorComponentFactoryOf(ZKAOperatorComponentServices const& services) : mServices(services)
    {
    }

    IZKGameStateOperatorComponent* createComponent(ZKURefCountedConstPtr<IZKPropertyMap> const& description,
                                                   IZKAGameStateOperatorLogger& logger) const override
    {
        if (!description)
        {
            return nullptr;
        }
        // The caller owns the result.
        return new (Component::kAllocBucket) Component(*description, logger, mServices);
    }

private:
    // A copy, but its members are references: the struct passed in may be temporary, while the
    // objects behind it must outlive this factory.
    ZKAOperatorComponentServices mServices;
};
