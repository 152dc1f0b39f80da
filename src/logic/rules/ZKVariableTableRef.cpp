/*
 * Stores a table pointer beside a weak handle to the same object, and passes such references
 * through descriptions.
 */
#include "logic/rules/ZKVariableTableRef.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKVariableTableRef::ZKVariableTableRef(IZKPropertyMap* table)
{
    // A null table, or one whose type lacks this base, fails the cast; both members then stay
    // empty and get() returns null.
    ZKUSafeHandled* const handled = dynamic_cast<ZKUSafeHandled*>(table);
    if (handled != nullptr)
    {
        mHandle = handled;
        mpTable = table;
    }
}

IZKPropertyMap* ZKVariableTableRef::read(IZKPropertyMap const& description)
{
    ZKVariableTableRef const* const stored =
        description.getCheckedPointer<ZKVariableTableRef>(kVariableTableToken);
    return stored != nullptr ? stored->get() : nullptr;
}

void ZKVariableTableRef::write(IZKPropertyMap const& description, IZKPropertyMap* table)
{
    const_cast<IZKPropertyMap&>(description)
        .setProperty(kVariableTableToken, ZKVariableTableRef(table), kAllocBucketLoading);
}
