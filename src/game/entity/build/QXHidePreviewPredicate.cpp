/*
 * Resolves the slot's item and reads its preview flag; an empty slot or an unflagged item is
 * refused.
 */
#include "game/entity/build/QXHidePreviewPredicate.h"

#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/build/QXBuildSlots.h"

bool QXHidePreviewPredicate::check(IZKPropertyMap& slot)
{
    IZKEntity const* const item = QXBuildSlots::itemOf(slot);
    return item != nullptr && item->getBool(kPreviewBuildItemToken, false);
}
