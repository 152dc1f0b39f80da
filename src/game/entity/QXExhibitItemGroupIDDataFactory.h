#pragma once
#include "entity/IZKAEntityGroupIDDataFactory.h"

// The game's group data for the entity group id mapper: each group's description names, and
// whether the group of exhibit items is withheld from adult and from baby animals.
class QXExhibitItemGroupIDDataFactory final : public IZKAEntityGroupIDDataFactory
{
public:
    // id: the element's "EntityGroupID", even when the group has no data. Null for a group without
    // "EntityDescriptionNameList" entries.
    ZKAEntityGroupIDData* createGroupData(IZKPropertyMap const& element, ZKIdentifier& id) override;
};
