#pragma once
#include "core/message/IZKUpdateable.h"
#include "game/entity/QXEnvEffect.h"

// The environmental effects of the current backdrop, registered by the backdrop loader and
// updated once a frame (the game loop's "envmgr" step).
class IQXEnvironmentalMgr : public IZKUpdateable
{
public:
    ~IQXEnvironmentalMgr() override = default;
    // Types without an effect class register nothing.
    virtual void registerEnvironmentalEffect(QXEnvEffect::EnvEffectType type, float const& value) = 0;
    virtual void unregisterAllEnvironmentalEffects() = 0;
    // The first registered effect of the type, or null.
    virtual QXEnvEffect* getEnvironmentalEffect(QXEnvEffect::EnvEffectType type) = 0;
};
