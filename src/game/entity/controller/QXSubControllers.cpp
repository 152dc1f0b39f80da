/*
 * Turns a description into a list of raw controller pointers, then runs and deletes them for
 * whoever holds the list. The vector frees only its own storage, so the holder must call destroy
 * to delete the controllers.
 */
#include "game/entity/controller/QXSubControllers.h"

#include "entity/IZKController.h"
#include "entity/IZKControllerFactoryManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

QXSubControllers::List QXSubControllers::create(IZKControllerFactoryManager& factories,
                                                IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                IZKPropertyMap const& description)
{
    List controllers;
    ZKURefCountedPtr<IZKPropertyVector> const entries = description.getPropertyVector(kSubControllersToken, nullptr);
    if (!entries)
    {
        return controllers;
    }
    for (PropertyTypeValuePair const& entry : *entries)
    {
        // Two nulls are possible here: no map in the entry, or a map reference that points at
        // nothing.
        auto const* map = entry.value != nullptr ? entry.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (map == nullptr || !*map)
        {
            continue;
        }
        // Of three entries where the second is declined, the list holds two, so list positions
        // need not match the description's.
        if (IZKController* const controller = factories.createController(handler, entity, *map))
        {
            controllers.push_back(controller);
        }
    }
    return controllers;
}

void QXSubControllers::update(List const& controllers)
{
    for (IZKController* const controller : controllers)
    {
        controller->update();
    }
}

void QXSubControllers::destroy(List& controllers)
{
    for (IZKController* const controller : controllers)
    {
        delete controller;
    }
    controllers.clear();
}
