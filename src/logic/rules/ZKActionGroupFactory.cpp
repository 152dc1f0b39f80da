/*
 * Builds an action group by first reading the live entity and its variable table, then having the
 * manager build each member from its own description. The table is looked up once and shared by
 * all members.
 */
#include "logic/rules/ZKActionGroupFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKActionFactoryManager.h"
#include "logic/rules/ZKActionGroup.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"

#include <utility>

IZKAction* ZKActionGroupFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    IZKEntity const* const live = ZKComparisonDescription::readLiveEntity(*description);
    IZKPropertyMap* const entityTable = live != nullptr ? ZKVariableTableRef::read(*live) : nullptr;
    ZKActionGroup::Members members;
    ZKComparisonDescription::buildMembers(*description, kActionListToken, members,
                                          [&](ZKURefCountedConstPtr<IZKPropertyMap> const& member)
                                          {
                                              if (live != nullptr)
                                              {
                                                  // Must come before create(), so that the member's
                                                  // factory gets the description with the new table in
                                                  // it. A null entityTable is written as well.
                                                  ZKVariableTableRef::write(*member, entityTable);
                                              }
                                              return mManager.create(member);
                                          });
    // An empty member list still yields a group, whose execute() then does nothing.
    return new (kAllocBucketGeneral) ZKActionGroup(std::move(members));
}
