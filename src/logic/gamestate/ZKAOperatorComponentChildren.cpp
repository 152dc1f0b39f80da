/*
 * Builds nested components through the factory held in the services. addAll turns a vector of
 * descriptions into owned children by way of add, whereas createOne builds a single child and
 * leaves it to the caller, who must delete it, as the invert component does through its
 * unique_ptr.
 */
#include "logic/gamestate/ZKAOperatorComponentChildren.h"

#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/IZKGameStateOperatorComponentFactory.h"
#include "logic/gamestate/ZKAOperatorComponentServices.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

ZKAOperatorComponentChildren::~ZKAOperatorComponentChildren()
{
    // Each pointer is deleted exactly once because the class can't be copied; a copy would hold
    // the same children.
    for (IZKGameStateOperatorComponent* child : mChildren)
    {
        delete child;
    }
}

void ZKAOperatorComponentChildren::addAll(IZKPropertyMap const& description,
                                          IZKAGameStateOperatorLogger& logger,
                                          ZKAOperatorComponentServices const& services)
{
    ZKURefCountedPtr<IZKPropertyVector> const elements =
        description.getPropertyVector(kOperatorComponentsToken);
    // A description without the vector adds nothing and leaves children added earlier in place.
    if (!elements)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *std::as_const(elements))
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const child =
            static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
        add(services.components.createComponent(child, logger));
    }
}

IZKGameStateOperatorComponent*
ZKAOperatorComponentChildren::createOne(IZKPropertyMap const& description,
                                        IZKAGameStateOperatorLogger& logger,
                                        ZKAOperatorComponentServices const& services)
{
    return services.components.createComponent(description.getPropertyMapConst(kOperatorComponentToken),
                                               logger);
}

void ZKAOperatorComponentChildren::add(IZKGameStateOperatorComponent* child)
{
    // Filtering here keeps null out of the list, so code that walks begin() to end() needs no test
    // of its own.
    if (child != nullptr)
    {
        mChildren.push_back(child);
    }
}
