/*
 * Builds the members of a group first and then moves them into the subclass's makeGroup, which
 * decides the kind of group. A null description gives null, whereas one without a list still
 * reaches makeGroup with no members.
 */
#include "logic/rules/ZKComparisonGroupFactory.h"

#include "logic/rules/IZKComparisonFactoryManager.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>

IZKComparison* ZKComparisonGroupFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    IZKPropertyMap* const table = ZKVariableTableRef::read(*description);
    ZKComparisonGroup::Members members;
    ZKComparisonDescription::buildMembers(*description, kComparisonListToken, members,
                                          [&](ZKURefCountedConstPtr<IZKPropertyMap> const& member)
                                          {
                                              // Must come before create, because factories read
                                              // the table while they build. A member built by this
                                              // class reads it in turn and hands it down to its
                                              // own members.
                                              ZKVariableTableRef::write(*member, table);
                                              return mManager.create(member);
                                          });
    return makeGroup(std::move(members));
}
