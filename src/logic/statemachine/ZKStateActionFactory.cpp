/*
 * Turns a state's description into a ZKStateAction with its enter, update and exit actions. The
 * enter action goes through the look-up with the extra data, while the other two are read straight
 * from the map.
 */
#include "logic/statemachine/ZKStateActionFactory.h"

#include "logic/rules/IZKAction.h"
#include "logic/rules/IZKActionFactoryManager.h"
#include "logic/statemachine/ZKStateAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <memory>

ZKStateActionFactory::ZKStateActionFactory(IZKActionFactoryManager& actions)
    : mActions(actions), mEnterLookUp(kEnterActionToken, kEnterActionReferenceToken)
{
}

IZKStateAction* ZKStateActionFactory::createStateAction(ZKURefCountedPtr<IZKPropertyMap> map,
                                                        ZKURefCountedPtr<IZKPropertyMap> extraData)
{
    if (!map)
    {
        return nullptr;
    }
    // A missing description gives a null action, which fails the check below.
    auto const make = [this](ZKURefCountedPtr<IZKPropertyMap> const& description)
    { return std::unique_ptr<IZKAction>(description ? mActions.create(description) : nullptr); };
    std::unique_ptr<IZKAction> enter = make(mEnterLookUp.doLookUp(map, extraData));
    std::unique_ptr<IZKAction> update = make(map->getPropertyMap(kUpdateActionToken, nullptr));
    std::unique_ptr<IZKAction> exit = make(map->getPropertyMap(kExitActionToken, nullptr));
    // On this return the unique_ptrs delete whatever was made; ownership moves to the new object
    // through release.
    if (!enter || !update || !exit)
    {
        return nullptr;
    }
    return new ZKStateAction(enter.release(), update.release(), exit.release());
}
