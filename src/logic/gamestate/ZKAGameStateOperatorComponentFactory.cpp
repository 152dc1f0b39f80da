/*
 * Builds an operator component by reading a type from its description and passing the work to the
 * factory registered for that type. Factories have to be added before descriptions of their type
 * arrive, because the lookup happens on each createComponent call and an unknown type simply gives
 * null.
 */
#include "logic/gamestate/ZKAGameStateOperatorComponentFactory.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKAGameStateOperatorComponentFactory::~ZKAGameStateOperatorComponentFactory() = default;

void ZKAGameStateOperatorComponentFactory::addFactory(eOperatorComponentType type,
                                                      IZKGameStateOperatorComponentFactory* factory)
{
    auto const present = mFactories.find(type);
    if (present != mFactories.end())
    {
        // The old factory is deleted by hand because the insert below only replaces the pointer in
        // the existing entry.
        delete present->value;
    }
    mFactories.insert(type, factory, true);
}

IZKGameStateOperatorComponent* ZKAGameStateOperatorComponentFactory::createComponent(
    ZKURefCountedConstPtr<IZKPropertyMap> const& description, IZKAGameStateOperatorLogger& logger) const
{
    if (!description)
    {
        return nullptr;
    }
    // A description without a type reads as None and takes the same path as an unregistered type.
    auto const type = description->getPropertyConst<eOperatorComponentType>(kOperatorComponentTypeToken,
                                                                            kOperatorComponentTypeNone);
    auto const entry = mFactories.find(type);
    return entry != mFactories.end() && entry->value != nullptr
               ? entry->value->createComponent(description, logger)
               : nullptr;
}
