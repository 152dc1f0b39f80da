/*
 * Makes interactions from a pair of entities, a type and the factory's own parameters, and deletes
 * them when they are handed back to destroy.
 */
#include "game/entity/QXInteractionFactory.h"

#include "core/memory/ZKMemoryOperators.h"

IZKEntityInteraction* QXInteractionFactory::create(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                                                   ZKEntityInteractionType::eInteractionType type)
{
    return new (static_cast<eAllocBucket>(13)) ZKEntityInteraction(initiator, target, type, mParameters);
}

void QXInteractionFactory::destroy(IZKEntityInteraction* interaction)
{
    delete interaction;
}
