#include "game/entity/QXInteractionManager.h"

#include "core/memory/ZKMemoryOperators.h"

#include <algorithm>

QXInteractionManager::~QXInteractionManager()
{
    for (IZKEntityInteraction* const interaction : mInteractions)
    {
        delete interaction;
    }
}

IZKEntityInteraction* QXInteractionManager::add(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                                                Type type)
{
    auto* const interaction =
        new (kAllocBucketGeneral) ZKEntityInteraction(initiator, target, type, mScratch);
    if (interaction == nullptr)
    {
        return nullptr;
    }
    mInteractions.push_back(interaction);
    interaction->handleInteractionBegin();
    return interaction;
}

void QXInteractionManager::remove(IZKEntityInteraction* interaction)
{
    auto const found = std::ranges::find(mInteractions, interaction);
    if (found == mInteractions.end())
    {
        return;
    }
    mInteractions.erase(found);
    interaction->handleInteractionEnd();
    delete interaction;
}

void QXInteractionManager::dropDead()
{
    std::erase_if(mInteractions,
                  [](IZKEntityInteraction* interaction)
                  {
                      bool const dead =
                          interaction->getInitiator().isNull() || interaction->getTarget().isNull();
                      if (dead)
                      {
                          delete interaction;
                      }
                      return dead;
                  });
}

IZKEntityInteraction* QXInteractionManager::findByTarget(ZKEntityHandle const& target, Type excluded)
{
    return find(ZKEntityHandle::Null, target, ZKEntityInteractionType::kNone, excluded);
}

IZKEntityInteraction* QXInteractionManager::find(ZKEntityHandle const& initiator,
                                                 ZKEntityHandle const& target, Type wanted, Type excluded)
{
    dropDead();
    auto const matches = [](ZKEntityHandle const& wantedEntity, ZKEntityHandle const& actual)
    { return wantedEntity.getGUID() == 0 || wantedEntity.getGUID() == actual.getGUID(); };
    for (IZKEntityInteraction* const interaction : mInteractions)
    {
        Type const type = interaction->getType();
        if (matches(initiator, interaction->getInitiator()) && matches(target, interaction->getTarget()) &&
            (wanted == ZKEntityInteractionType::kNone || type == wanted) && type != excluded)
        {
            return interaction;
        }
    }
    return nullptr;
}
