/*
 * Chooses a slot's item from saved build data before turning to the inner chooser. No data defers
 * to the inner chooser, data without a current option leaves the slot empty, and an option yields
 * its item once the slot's variation has been set to match.
 */
#include "game/entity/QXRememberedItemChooser.h"

#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/ZKABuildData.h"
#include "entity/ZKABuildDataOption.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "property/keys/ZKUPropKeys.h"

QXRememberedItemChooser::QXRememberedItemChooser(QXEntitySlotMatcher& matcher, IZKInstanceDataManager& instanceData,
                                                 IZKDescriptionChooser* inner, IZKErrorHandler& errors)
    : mInstanceData(instanceData), mInner(inner), mVariations(matcher, 1, errors)
{
}

ZKUResourceName QXRememberedItemChooser::chooseDescription(IZKEntity& slot)
{
    ZKABuildData const* const data = mInstanceData.getBuildData(
        slot.getUnsignedInt(kParentSlotGUIDToken, 0u), slot.getStringToken(kNameToken, ZKStringToken::sEmptyString));
    if (data == nullptr)
    {
        return mInner ? mInner->chooseDescription(slot) : ZKUResourceName();
    }
    ZKABuildDataOption const* const option = data->getCurrentOption();
    if (option == nullptr)
    {
        // Asking the inner chooser here would bring an item back into a slot that was deliberately
        // emptied.
        return ZKUResourceName();
    }
    mVariations.initializeVariation(slot, option->getItem());
    return option->getItem();
}
