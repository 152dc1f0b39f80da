#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/entity/IQXEnvironmentalMgr.h"

#include <vector>

// The program's environmental-effect registry; air resistance (type 1) is the only effect kind.
// It owns the effects.
class QXEnvironmentalMgr : public IQXEnvironmentalMgr
{
public:
    static constexpr eAllocBucket kAllocBucketEffects = static_cast<eAllocBucket>(13);

    QXEnvironmentalMgr() = default;
    ~QXEnvironmentalMgr() override { unregisterAllEnvironmentalEffects(); }
    QXEnvironmentalMgr(QXEnvironmentalMgr const&) = delete;
    QXEnvironmentalMgr& operator=(QXEnvironmentalMgr const&) = delete;

    // Every effect, in registration order.
    void update() override;
    void registerEnvironmentalEffect(QXEnvEffect::EnvEffectType type, float const& value) override;
    void unregisterAllEnvironmentalEffects() override;
    QXEnvEffect* getEnvironmentalEffect(QXEnvEffect::EnvEffectType type) override;

private:
    std::vector<QXEnvEffect*, ZKAllocator<QXEnvEffect*, kAllocBucketEffects>> mEffects;
};
