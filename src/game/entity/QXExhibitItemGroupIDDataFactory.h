#pragma once
#include "entity/IZKAEntityGroupIDDataFactory.h"

// The game's reader of the entity-group configuration: each group of exhibit items lists its
// descriptions and says whether it is withheld from adult and from baby animals.
class QXExhibitItemGroupIDDataFactory final : public IZKAEntityGroupIDDataFactory
{
public:
    // id is the element's "EntityGroupID" (invalid when absent); a group without descriptions in
    // "EntityDescriptionNameList" has no data (null). Entries that are not text are skipped.
    ZKAEntityGroupIDData* createGroupData(IZKPropertyMap const& element, ZKIdentifier& id) override;
};
