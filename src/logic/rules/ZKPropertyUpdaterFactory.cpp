#include "logic/rules/ZKPropertyUpdaterFactory.h"

#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKAction* ZKPropertyUpdaterFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    IZKPropertyMap* const table = description ? ZKVariableTableRef::read(*description) : nullptr;
    if (table == nullptr)
    {
        return nullptr;
    }
    float* const target = table->getPropertyPointer<float>(
        description->getPropertyKey(kPropertyToUpdateToken, ZKPropertyConstant::kZeroPropertyKey));
    return target != nullptr ? build(*description, *table, *target) : nullptr;
}

float const& ZKPropertyUpdaterFactory::bind(IZKPropertyMap const& description, IZKPropertyMap& table,
                                            ZKPropertyKey const& key, ZKPropertyKey const& defaultName,
                                            float const& constant)
{
    float const* const variable =
        table.getPropertyPointer<float>(description.getPropertyKey(key, defaultName));
    return variable != nullptr ? *variable : constant;
}
