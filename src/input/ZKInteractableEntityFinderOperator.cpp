/*
 * Rejects disabled entities first, then gathers the interactable values into a reused list and
 * accepts the entity as soon as one has a response for the mode.
 */
#include "input/ZKInteractableEntityFinderOperator.h"

#include "entity/IZKEntity.h"
#include "input/ZKInteractableEntityProperty.h"
#include "property/keys/ZKPropKeys.h"

#include <algorithm>

bool ZKInteractableEntityFinderOperator::operateOnEnt(IZKEntity& entity)
{
    if (entity.getBool(kInteractionDisabledToken, false))
    {
        return false;
    }
    // The list is a member kept between calls, so the previous entity's values must go first.
    mScratch.clear();
    entity.getProperties(kInteractableToken, mScratch);
    return std::ranges::any_of(mScratch,
                               [&](ZKPropertyValue const* value)
                               {
                                   auto const* const interactable =
                                       value->tryGet<ZKURefCountedPtr<ZKInteractableEntityProperty>>();
                                   // A value may hold another type or an empty pointer; both are
                                   // skipped before the dereference.
                                   return interactable != nullptr && *interactable &&
                                          (*interactable)->hasResponseForInteractionType(mMode);
                               });
}
