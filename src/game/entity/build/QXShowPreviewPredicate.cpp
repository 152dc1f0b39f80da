/*
 * Passes a slot only when looking up its item gives null.
 */
#include "game/entity/build/QXShowPreviewPredicate.h"

#include "game/entity/build/QXBuildSlots.h"

bool QXShowPreviewPredicate::check(IZKPropertyMap& slot)
{
    return QXBuildSlots::itemOf(slot) == nullptr;
}
