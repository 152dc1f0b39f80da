/*
 * Declares the table as a list of owned raw pointers beside the factory that makes and deletes
 * them. Copying is ruled out because two tables would delete the same interactions.
 */
#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/entity/IZKInteractionManager.h"
#include "game/entity/QXInteractionFactory.h"

#include <vector>

// The game's one interaction table, in order of adding, shared by every setting; a setting's
// interaction controller fills it and empties it when the setting goes.
class QXInteractionManager final : public IZKInteractionManager
{
public:
    static constexpr eAllocBucket kAllocBucketInteractions = static_cast<eAllocBucket>(13);

    QXInteractionManager() = default;
    ~QXInteractionManager() override;
    QXInteractionManager(QXInteractionManager const&) = delete;
    QXInteractionManager& operator=(QXInteractionManager const&) = delete;

    IZKEntityInteraction* add(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                              Type type) override;
    void remove(IZKEntityInteraction* interaction) override;
    IZKEntityInteraction* findByInitiator(ZKEntityHandle const& initiator, Type excluded) override;
    IZKEntityInteraction* findByTarget(ZKEntityHandle const& target, Type excluded) override;
    IZKEntityInteraction* find(ZKEntityHandle const& initiator, ZKEntityHandle const& target, Type wanted,
                               Type excluded) override;
    void reset() override;

    // Counts interactions whose entities are gone too, until the next find sweeps them out.
    std::size_t size() const { return mInteractions.size(); }

private:
    void dropDead();

    // Owned, without nulls, in order of adding.
    std::vector<IZKEntityInteraction*, ZKAllocator<IZKEntityInteraction*, kAllocBucketInteractions>> mInteractions;
    // Being declared last, it is destroyed before the list, so the destructor has to hand every
    // interaction back while the factory still exists.
    QXInteractionFactory mFactory;
};
