/*
 * Turns the three phases of an interaction into operator calls. Each phase handler only picks a
 * property key; runOperators then collects the target's values under that key and walks them as
 * vectors of property maps. runElement drops the maps meant for another interaction type and
 * chooses the entity the operator runs on. The collected values sit in a scratch list owned
 * elsewhere, which has to be empty when a phase starts.
 */
#include "entity/ZKEntityInteraction.h"

#include "entity/IZKEntity.h"
#include "entity/IZKEntityOperator.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <utility>

namespace
{
// The operator runs on the entity as an entity operator, or on its map where the data holds a
// property-map operator.
void runOperator(ZKPropertyValue const& value, IZKEntity& entity)
{
    // The entity operator is tried first. A value that holds neither kind, or a null pointer of
    // either, does nothing.
    if (auto const* op = value.tryGet<ZKURefCountedPtr<IZKEntityOperator>>(); op != nullptr && *op)
    {
        (*op)->operateOnEnt(entity);
    }
    else if (auto const* mapOp = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
             mapOp != nullptr && *mapOp)
    {
        (*mapOp)->operate(entity);
    }
}
} // namespace

ZKEntityInteraction::ZKEntityInteraction(ZKEntityHandle initiator, ZKEntityHandle target,
                                         ZKEntityInteractionType::eInteractionType type, Scratch& scratch)
    : mInitiator(std::move(initiator)), mTarget(std::move(target)), mType(type), mScratch(scratch)
{
}

void ZKEntityInteraction::handleInteractionBegin()
{
    runOperators(kOnEntityInteractionBeginToken);
}

void ZKEntityInteraction::handleInteractionRunning()
{
    runOperators(kOnEntityInteractionRunningToken);
}

void ZKEntityInteraction::handleInteractionEnd()
{
    runOperators(kOnEntityInteractionEndToken);
}

void ZKEntityInteraction::runOperators(ZKPropertyKey const& phase)
{
    IZKEntity* const initiator = mInitiator.operator->();
    IZKEntity* const target = mTarget.operator->();
    // Both entities are looked up again for each phase, since either may have gone since the last
    // one. Leaving here is before the scratch list is filled, so there is nothing to clear.
    if (initiator == nullptr || target == nullptr)
    {
        return;
    }
    target->getProperties(phase, mScratch);
    // Operators may change the target's properties: the collected values are read by index.
    for (unsigned long i = 0; i < mScratch.size(); ++i)
    {
        // The counted pointer holds a reference to the vector while its operators run. A null
        // vector or a null map inside it is skipped.
        ZKURefCountedPtr<IZKPropertyVector> const elements(*mScratch[i]);
        for (unsigned long e = 0; elements && e < elements->size(); ++e)
        {
            ZKURefCountedPtr<IZKPropertyMap> const element(*elements->at(e));
            if (element)
            {
                runElement(*element, *initiator, *target);
            }
        }
    }
    // The list is shared, so values left here would be run again by the next phase that uses it.
    mScratch.clear();
}

void ZKEntityInteraction::runElement(IZKPropertyMap const& element, IZKEntity& initiator, IZKEntity& target)
{
    // An element without a type reads as -1 and is compared like any other.
    if (element.getInt(kEntityInteractionTypeToken, -1) != mType)
    {
        return;
    }
    static ZKStringToken const sInitiator("Initiator");
    static ZKStringToken const sTarget("Target");
    // An element that names nobody runs on the target; one that names anything other than the two
    // tokens runs nothing.
    ZKStringToken const& whom = element.getStringToken(kOperatorTargetToken, sTarget);
    if (whom == sInitiator)
    {
        runOperator(element[kOperatorToken], initiator);
    }
    else if (whom == sTarget)
    {
        // Set before the operator runs, so that the operator can already read the initiator from
        // the target.
        target.setProperty(kInteractingEntityToken, mInitiator, kAllocBucketLoading);
        runOperator(element[kOperatorToken], target);
    }
}
