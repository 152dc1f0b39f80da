/*
 * Replaces a chosen item by its preview while the real choice stays on the slot.
 */
#include "game/entity/QXPreviewItemChooser.h"

#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXNextItemChooser.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/keys/ZKPropKeys.h"

ZKUResourceName QXPreviewItemChooser::chooseDescription(IZKEntity& slot)
{
    ZKUResourceName const item = mInner ? mInner->chooseDescription(slot) : ZKUResourceName();
    // Stored before the validity test, so an empty choice also overwrites the item left by an
    // earlier call.
    slot.setProperty(kBuildItemResourceToken, item, QXNextItemChooser::kAllocBucket);
    if (!item.isValid())
    {
        return item;
    }
    ZKURefCountedPtr<IZKPropertyMap> const description = mCache.findDescription(item);
    ZKUResourceName const* const preview =
        description ? static_cast<IZKPropertyMap const&>(*description).getPropertyPointerConst<ZKUResourceName>(
                          kPreviewDescriptionToken)
                    : nullptr;
    // A missing description, a missing key and an invalid preview name all fall back to the item.
    return preview != nullptr && preview->isValid() ? *preview : item;
}
