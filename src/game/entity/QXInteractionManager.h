#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/ZKEntityInteraction.h"
#include "game/entity/IZKInteractionManager.h"

#include <vector>

// The setting's interaction table, in order of adding. An interaction begins when added and ends
// when removed; interactions whose entities are gone are dropped, without ending, as searches meet them.
class QXInteractionManager final : public IZKInteractionManager
{
public:
    QXInteractionManager() = default;
    ~QXInteractionManager() override;
    QXInteractionManager(QXInteractionManager const&) = delete;
    QXInteractionManager& operator=(QXInteractionManager const&) = delete;

    IZKEntityInteraction* add(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                              Type type) override;
    void remove(IZKEntityInteraction* interaction) override;
    IZKEntityInteraction* findByTarget(ZKEntityHandle const& target, Type excluded) override;
    IZKEntityInteraction* find(ZKEntityHandle const& initiator, ZKEntityHandle const& target, Type wanted,
                               Type excluded) override;

    std::size_t size() const { return mInteractions.size(); }

private:
    void dropDead();

    std::vector<IZKEntityInteraction*, ZKAllocator<IZKEntityInteraction*, kAllocBucketGeneral>> mInteractions;
    ZKEntityInteraction::Scratch mScratch;
};
