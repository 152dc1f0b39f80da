/*
 * Gives back a default-constructed resource name after setting the slot's variation to 0.
 */
#include "game/entity/QXDeleteItemChooser.h"

#include "entity/IZKEntity.h"
#include "game/entity/QXNextItemChooser.h"
#include "property/keys/ZKPropKeys.h"

ZKUResourceName QXDeleteItemChooser::chooseDescription(IZKEntity& slot)
{
    slot.setProperty(kVariationToken, 0u, QXNextItemChooser::kAllocBucket);
    return ZKUResourceName();
}
