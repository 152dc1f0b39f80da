/*
 * Mirrors a list of properties from an entity into game-state variables. The constructor builds a
 * layered view of the entity and makes a first copy; update repeats the copy once the game time
 * reaches mNextCopy. Each copy walks the listed keys and compares the view with the tracker's
 * variables, so a write or a removal happens only on a difference.
 */
#include "entity/controller/ZKEntityTrackerController.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyValue.h"

#include <utility>

ZKEntityTrackerController::ZKEntityTrackerController(IZKUMessageHandler& handler, unsigned int id,
                                                     IZKGameStateTracker& tracker, ZKEntityHandle& entity,
                                                     ZKUTimekeeper const& timekeeper, unsigned int intervalMs,
                                                     ZKURefCountedConstPtr<IZKPropertyVector> properties)
    : ZKController(handler, id), mProperties(std::move(properties)),
      mView(new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName::sInvalidResourceName)),
      mTracker(tracker), mTimekeeper(timekeeper), mInterval(intervalMs), mNextCopy(timekeeper.getGameTime())
{
    if (IZKEntity* const self = entity.operator->())
    {
        // Both layers must be in place before updateProperties below, which reads through the
        // view.
        mView->addArchetype(ZKURefCountedConstPtr<IZKPropertyMap>(self->getInstancePropertyMap()));
        mView->addArchetype(self->getPropertyMapConst(kEntityVariablesToken, {}));
    }
    updateProperties();
}

void ZKEntityTrackerController::update()
{
    unsigned int const now = mTimekeeper.getGameTime();
    if (now >= mNextCopy)
    {
        updateProperties();
        // The next copy is counted from now, not from the time it was due: with an interval of 50
        // and a copy due at 1050, an update at 1062 sets the next to 1112.
        mNextCopy = now + mInterval;
    }
}

void ZKEntityTrackerController::updateProperties()
{
    if (!mProperties)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *mProperties)
    {
        // Elements that do not hold a property key are skipped.
        if (ZKPropertyKey const* key = element.value->tryGet<ZKPropertyKey>())
        {
            updateProperty(*key);
        }
    }
}

void ZKEntityTrackerController::updateProperty(ZKPropertyKey const& key)
{
    ZKPropertyValue const& value = std::as_const(*mView)[key];
    ZKURefCountedConstPtr<IZKPropertyMap> const variables = mTracker.getGameStateVariables();
    if (!variables || !value.isNotEqual((*variables)[key]))
    {
        return;
    }
    if (value.getBaseValue() != nullptr)
    {
        mTracker.setVariable(key, value);
        return;
    }
    // A stored value takes no null payload: the variable goes, and its observers hear of it.
    mTracker.getNonConstGameStateVariables()->removeProperty(key);
    mTracker.variableUpdated(key);
}
