/*
 * Fixes the order in which an updater is built: create finds the table and checks the target, and
 * only then calls the subclass's build, which can use bind to resolve its inputs.
 */
#include "logic/rules/ZKPropertyUpdaterFactory.h"

#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKAction* ZKPropertyUpdaterFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    // A null description also ends as a null table, so the single check below covers both and
    // description can be dereferenced after it.
    IZKPropertyMap* const table = description ? ZKVariableTableRef::read(*description) : nullptr;
    if (table == nullptr)
    {
        return nullptr;
    }
    ZKPropertyKey const target =
        description->getPropertyKey(kPropertyToUpdateToken, ZKPropertyConstant::kZeroPropertyKey);
    return table->getCheckedPointer<float>(target) != nullptr ? build(*description, *table, target) : nullptr;
}

ZKFloatVariableBinding ZKPropertyUpdaterFactory::bind(IZKPropertyMap const& description,
                                                      IZKPropertyMap const& table, ZKPropertyKey const& key,
                                                      ZKPropertyKey const& defaultName, float constant)
{
    ZKPropertyKey const name = description.getPropertyKey(key, defaultName);
    // The constant goes into the variable binding too, as the fallback should the variable be lost
    // later.
    return table.getCheckedPointer<float>(name) != nullptr ? ZKFloatVariableBinding::variable(name, constant)
                                                           : ZKFloatVariableBinding::constant(constant);
}
