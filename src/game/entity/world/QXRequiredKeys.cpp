/*
 * Checks descriptions for the factories before they build anything: a missing key is left to the
 * shared description check to report, while an empty vector is reported here.
 */
#include "game/entity/world/QXRequiredKeys.h"

#include "core/math/IZKErrorHandler.h"
#include "entity/controller/ZKControllerDescription.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <string>

bool QXRequiredKeys::hasAll(ZKURefCountedPtr<IZKPropertyMap> const& description, char const* what,
                            IZKErrorHandler& errors, std::initializer_list<ZKPropertyKey const*> keys)
{
    for (ZKPropertyKey const* const key : keys)
    {
        // Returning at once means that with two keys missing only the earlier one in the list is
        // reported.
        if (!ZKControllerDescription::has(description, *key, what, errors))
        {
            return false;
        }
    }
    return true;
}

bool QXRequiredKeys::hasEntries(IZKPropertyMap const& description, ZKPropertyKey const& key, char const* what,
                                IZKErrorHandler& errors)
{
    ZKURefCountedPtr<IZKPropertyVector> const entries = description.getPropertyVector(key, nullptr);
    // A vector that is absent comes back as null and is treated like an empty one, so both get the
    // same report.
    if (entries && entries->size() > 0)
    {
        return true;
    }
    std::string const text = std::string(what) + " has an empty \"" + key.getToken().getStr().c_str() +
                             "\": it spawns nothing from it.";
    errors.report(text.c_str());
    return false;
}
