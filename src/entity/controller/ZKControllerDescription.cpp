/*
 * Lets controller factories test a description before they build from it. hasOperator and has look
 * for one key, and createAction goes on to build an action; each takes a null description as a
 * missing key, so callers need not test for that first. A true or non-null result therefore also
 * means that the description is not null. Failures are reported here, so a caller only has to
 * return.
 */
#include "entity/controller/ZKControllerDescription.h"

#include "core/math/IZKErrorHandler.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/rules/ZKEntityActionFactoryManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValue.h"

#include <string>

bool ZKControllerDescription::hasOperator(ZKURefCountedPtr<IZKPropertyMap> const& description,
                                          ZKPropertyKey const& key, char const* what, IZKErrorHandler& errors)
{
    auto const* op =
        description ? description->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMapOperator>>(key) : nullptr;
    // Two nulls count as missing: no pointer to a stored operator, and a stored pointer that is
    // itself null.
    if (op == nullptr || !*op)
    {
        reportMissing(key, what, errors);
        return false;
    }
    return true;
}

bool ZKControllerDescription::has(ZKURefCountedPtr<IZKPropertyMap> const& description,
                                  ZKPropertyKey const& key, char const* what, IZKErrorHandler& errors)
{
    // The shared null property stands for an absent key, so comparing addresses tells presence
    // without regard to the value's type.
    if (!description || &(*description)[key] == &ZKPropertyValue::getNullProperty())
    {
        reportMissing(key, what, errors);
        return false;
    }
    return true;
}

IZKAction* ZKControllerDescription::createAction(IZKActionFactoryManager& actions,
                                                 ZKEntityHandle const& entity,
                                                 ZKURefCountedPtr<IZKPropertyMap> const& description,
                                                 char const* what, IZKErrorHandler& errors)
{
    ZKURefCountedPtr<IZKPropertyMap> const map =
        description ? description->getPropertyMap(kActionDescriptionToken, ZKURefCountedPtr<IZKPropertyMap>())
                    : ZKURefCountedPtr<IZKPropertyMap>();
    if (!map)
    {
        reportMissing(kActionDescriptionToken, what, errors);
        return nullptr;
    }
    IZKAction* const action = ZKEntityActionFactoryManager(actions, entity).create(map);
    if (action == nullptr)
    {
        std::string const text =
            std::string(what) + " whose \"ActionDescription\" makes no action is not made.";
        errors.report(text.c_str());
    }
    return action;
}

void ZKControllerDescription::reportMissing(ZKPropertyKey const& key, char const* what,
                                            IZKErrorHandler& errors)
{
    // For a collision responder this reads: A collision responder without "CollisionResponses" is
    // not made.
    std::string const text =
        std::string(what) + " without \"" + key.getToken().getStr().c_str() + "\" is not made.";
    errors.report(text.c_str());
}
