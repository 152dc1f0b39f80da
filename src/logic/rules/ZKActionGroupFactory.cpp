#include "logic/rules/ZKActionGroupFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKActionFactoryManager.h"
#include "logic/rules/ZKActionGroup.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

IZKAction* ZKActionGroupFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKEntityHandle const entity = ZKComparisonDescription::readEntity(*description);
    IZKEntity const* const live = ZKComparisonDescription::readLiveEntity(*description);
    ZKURefCountedPtr<IZKPropertyVector> const list = description->getPropertyVector(kActionListToken);
    ZKActionGroup::Members members;
    if (list)
    {
        for (PropertyTypeValuePair const& element : *std::as_const(list))
        {
            ZKURefCountedConstPtr<IZKPropertyMap> const member =
                static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
            if (!member)
            {
                continue;
            }
            ZKComparisonDescription::writeEntity(*member, entity);
            if (live != nullptr)
            {
                ZKVariableTableRef::write(*member, ZKVariableTableRef::read(*live));
            }
            IZKAction* const built = mManager.create(member);
            if (built != nullptr)
            {
                members.push_back(built);
            }
        }
    }
    return new (kAllocBucketGeneral) ZKActionGroup(std::move(members));
}
