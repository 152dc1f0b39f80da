/*
 * Keeps heap-allocated effects in one list, which update walks and
 * unregisterAllEnvironmentalEffects deletes.
 */
#include "game/entity/QXEnvironmentalMgr.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/entity/QXAirResistance.h"

void QXEnvironmentalMgr::update()
{
    for (QXEnvEffect* const effect : mEffects)
    {
        effect->update();
    }
}

void QXEnvironmentalMgr::registerEnvironmentalEffect(QXEnvEffect::EnvEffectType type, float const& value)
{
    if (type != QXEnvEffect::kAirResistance)
    {
        return;
    }
    if (auto* const effect = new (kAllocBucketEffects) QXAirResistance(value))
    {
        // Duplicates are not checked: registering twice keeps two effects, and both are updated.
        mEffects.push_back(effect);
    }
}

void QXEnvironmentalMgr::unregisterAllEnvironmentalEffects()
{
    for (QXEnvEffect* const effect : mEffects)
    {
        delete effect;
    }
    // The pointers dangle after the loop, so the list must be emptied before its next use.
    mEffects.clear();
}

QXEnvEffect* QXEnvironmentalMgr::getEnvironmentalEffect(QXEnvEffect::EnvEffectType type)
{
    for (QXEnvEffect* const effect : mEffects)
    {
        if (effect->getType() == type)
        {
            // Among several of one type, the first registered is returned.
            return effect;
        }
    }
    return nullptr;
}
