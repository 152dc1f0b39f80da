/*
 * Runs one event's effect operator on an item and on entities attached to it. The public calls
 * pick the effect map's key from the top item, the private apply carries that key down unchanged,
 * and runEffect looks up the operator on each entity it is given.
 */
#include "game/entity/build/QXBuildItemOperatorApplier.h"

#include "entity/IZKEntity.h"
#include "entity/IZKEntityOperator.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/build/QXBuildSlots.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValue.h"

namespace
{
ZKPropertyKey const& effectsOf(IZKEntity const& item)
{
    return item.getBool(kPreviewBuildItemToken, false) ? kBuildPreviewEffectsToken : kBuildItemEffectsToken;
}
} // namespace

void QXBuildItemOperatorApplier::apply(IZKEntity* item) const
{
    if (item != nullptr)
    {
        apply(item, effectsOf(*item), false);
    }
}

void QXBuildItemOperatorApplier::applyRecursive(IZKEntity* item) const
{
    if (item != nullptr)
    {
        apply(item, effectsOf(*item), true);
    }
}

void QXBuildItemOperatorApplier::apply(IZKEntity* item, ZKPropertyKey const& effects, bool recursive) const
{
    // The item is tested again because the recursion passes in a child slot's item, which is null
    // for an empty slot.
    if (item == nullptr || mEvent == ZKPropertyKey::getNullPropertyKey())
    {
        return;
    }
    runEffect(*item, effects);
    for (IZKEntity* const child : QXBuildSlots::attachedTo(*item))
    {
        // When recursing, a slot hands the effect to its item and its own attachment mark is not
        // read; otherwise a slot so marked gets the effect itself.
        if (recursive && QXBuildSlots::isSlot(*child))
        {
            apply(QXBuildSlots::itemOf(*child), effects, true);
        }
        else if (child->getBool(kBuildAttachmentToken, false))
        {
            runEffect(*child, effects);
        }
    }
}

void QXBuildItemOperatorApplier::runEffect(IZKEntity& entity, ZKPropertyKey const& effects) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const map = entity.getPropertyMapConst(effects, nullptr);
    if (!map)
    {
        return;
    }
    // Two tests are needed: the event may have no operator entry, or an entry holding a null
    // pointer.
    auto const* const op = (*map)[mEvent].tryGet<ZKURefCountedPtr<IZKEntityOperator>>();
    if (op != nullptr && *op)
    {
        (*op)->operateOnEnt(entity);
    }
}
