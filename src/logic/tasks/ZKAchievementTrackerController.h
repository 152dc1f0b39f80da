#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"

class IZKDataSourceContainer;

// Plays a particle effect at its entity's head when an "AchievementCompleted" names the entity:
// the message's "PropertyKey" is a game-state variable of its "DataSource" (Setting when absent)
// that holds the achieving entity's GUID.
class ZKAchievementTrackerController final : public ZKController
{
public:
    ZKAchievementTrackerController(IZKUMessageHandler& messageHandler, unsigned int id,
                                   IZKDataSourceContainer const& dataSources, ZKEntityHandle const& entity,
                                   ZKUResourceName const& particleSystem);

    void processMessage(ZKUMessage const& message) override;
    void update() override {}
    // At the entity's "BoneForHeadPosition" bone, or at the entity when it has no such bone.
    void triggerParticleEffect();

private:
    bool namesMyEntity(IZKPropertyMap const& payload) const;

    IZKDataSourceContainer const& mDataSources;
    ZKEntityHandle mEntity;
    ZKUResourceName mParticleSystem;
};
