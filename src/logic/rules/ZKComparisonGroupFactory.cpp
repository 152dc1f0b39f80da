#include "logic/rules/ZKComparisonGroupFactory.h"

#include "core/math/ZKEntityHandle.h"
#include "logic/rules/IZKComparisonFactoryManager.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

IZKComparison* ZKComparisonGroupFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKEntityHandle const entity = ZKComparisonDescription::readEntity(*description);
    IZKPropertyMap* const table = ZKVariableTableRef::read(*description);
    ZKURefCountedPtr<IZKPropertyVector> const list = description->getPropertyVector(kComparisonListToken);
    ZKComparisonGroup::Members members;
    if (!list)
    {
        return makeGroup(std::move(members));
    }
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const member =
            static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
        if (!member)
        {
            continue;
        }
        ZKComparisonDescription::writeEntity(*member, entity);
        ZKVariableTableRef::write(*member, table);
        IZKComparison* const built = mManager.create(member);
        if (built != nullptr)
        {
            members.push_back(built);
        }
    }
    return makeGroup(std::move(members));
}
