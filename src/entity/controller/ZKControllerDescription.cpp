#include "entity/controller/ZKControllerDescription.h"

#include "core/math/IZKErrorHandler.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValue.h"

#include <string>

bool ZKControllerDescription::hasOperator(ZKURefCountedPtr<IZKPropertyMap> const& description,
                                          ZKPropertyKey const& key, char const* what, IZKErrorHandler& errors)
{
    auto const* op =
        description ? description->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMapOperator>>(key) : nullptr;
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
    if (!description || &(*description)[key] == &ZKPropertyValue::getNullProperty())
    {
        reportMissing(key, what, errors);
        return false;
    }
    return true;
}

void ZKControllerDescription::reportMissing(ZKPropertyKey const& key, char const* what,
                                            IZKErrorHandler& errors)
{
    std::string const text =
        std::string(what) + " without \"" + key.getToken().getStr().c_str() + "\" is not made.";
    errors.report(text.c_str());
}
