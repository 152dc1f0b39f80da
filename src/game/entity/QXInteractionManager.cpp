/*
 * Keeps the interactions between pairs of entities in one list, oldest first. The factory makes
 * each interaction and the list owns it from then on, so an interaction ends by going back to that
 * factory, singly, in the sweep of dead ones, or all at once in a reset. Lookups walk the list
 * from the front and answer with the oldest match or null. The general lookup sweeps the list
 * first, so it can delete interactions; the two by a single GUID leave the list as it is.
 */
#include "game/entity/QXInteractionManager.h"

#include "entity/IZKEntityInteraction.h"

#include <algorithm>

namespace
{
// "None" as the excluded type excludes nothing.
bool notExcluded(ZKEntityInteractionType::eInteractionType type, ZKEntityInteractionType::eInteractionType excluded)
{
    return excluded == ZKEntityInteractionType::kNone || type != excluded;
}

// A handle with GUID 0 is a wildcard here, but not in findByInitiator or findByTarget, which
// compare GUIDs exactly.
bool sameEntity(ZKEntityHandle const& wanted, ZKEntityHandle const& actual)
{
    return wanted.getGUID() == 0 || wanted.getGUID() == actual.getGUID();
}
} // namespace

QXInteractionManager::~QXInteractionManager()
{
    reset();
}

IZKEntityInteraction* QXInteractionManager::add(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                                                Type type)
{
    // A failed creation is not stored, so the list holds no nulls and its walks need no null
    // check.
    IZKEntityInteraction* const interaction = mFactory.create(initiator, target, type);
    if (interaction != nullptr)
    {
        mInteractions.push_back(interaction);
    }
    return interaction;
}

void QXInteractionManager::remove(IZKEntityInteraction* interaction)
{
    // A pointer that is not in the list, null included, is left alone; this also makes a second
    // removal harmless as long as the address has not been used again.
    auto const found = std::ranges::find(mInteractions, interaction);
    if (found == mInteractions.end())
    {
        return;
    }
    mInteractions.erase(found);
    mFactory.destroy(interaction);
}

void QXInteractionManager::dropDead()
{
    // The predicate runs once for each element, so destroying inside it deletes each dead
    // interaction once; the survivors keep their order.
    std::erase_if(mInteractions,
                  [this](IZKEntityInteraction* interaction)
                  {
                      bool const dead =
                          interaction->getInitiator().isNull() || interaction->getTarget().isNull();
                      if (dead)
                      {
                          mFactory.destroy(interaction);
                      }
                      return dead;
                  });
}

IZKEntityInteraction* QXInteractionManager::findByInitiator(ZKEntityHandle const& initiator, Type excluded)
{
    auto const found = std::ranges::find_if(
        mInteractions, [&](IZKEntityInteraction* each)
        { return notExcluded(each->getType(), excluded) && each->getInitiator().getGUID() == initiator.getGUID(); });
    return found != mInteractions.end() ? *found : nullptr;
}

IZKEntityInteraction* QXInteractionManager::findByTarget(ZKEntityHandle const& target, Type excluded)
{
    auto const found = std::ranges::find_if(
        mInteractions, [&](IZKEntityInteraction* each)
        { return notExcluded(each->getType(), excluded) && each->getTarget().getGUID() == target.getGUID(); });
    return found != mInteractions.end() ? *found : nullptr;
}

IZKEntityInteraction* QXInteractionManager::find(ZKEntityHandle const& initiator,
                                                 ZKEntityHandle const& target, Type wanted, Type excluded)
{
    // Sweeping first means a match has both its entities. Pointers a caller kept from earlier may
    // be gone after this call.
    dropDead();
    auto const found = std::ranges::find_if(
        mInteractions,
        [&](IZKEntityInteraction* each)
        {
            Type const type = each->getType();
            // With both types "None" and both GUIDs 0, the oldest live interaction matches.
            return notExcluded(type, excluded) && (wanted == ZKEntityInteractionType::kNone || type == wanted) &&
                   sameEntity(initiator, each->getInitiator()) && sameEntity(target, each->getTarget());
        });
    return found != mInteractions.end() ? *found : nullptr;
}

void QXInteractionManager::reset()
{
    for (IZKEntityInteraction* const interaction : mInteractions)
    {
        mFactory.destroy(interaction);
    }
    mInteractions.clear();
}
