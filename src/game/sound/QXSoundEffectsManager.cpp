/*
 * Owns the obstruction and environment operators and applies both to each registered emitter at
 * intervals instead of every frame. The operators collect their state from messages in between,
 * and a pass hands it on to the emitters.
 */
#include "game/sound/QXSoundEffectsManager.h"

#include "sound/IZKSoundEmitterManager.h"

QXSoundEffectsManager::QXSoundEffectsManager(IZKUMessageHandler& bus, IZKSoundManager& sound,
                                             IZKSoundEmitterManager& emitters)
    : mEmitters(emitters), mObstruction(bus, sound), mEnvironment(bus)
{
}

void QXSoundEffectsManager::update(float seconds)
{
    mAccumulated += seconds;
    if (mAccumulated > kInterval)
    {
        updateSoundEffects();
        // The excess is dropped, not carried over: steps of 0.1 seconds run a pass at 0.3, and
        // counting restarts from 0.
        mAccumulated = 0.0f;
    }
}

void QXSoundEffectsManager::updateSoundEffects()
{
    for (auto const& [group, emitters] : mEmitters.getEmitters())
    {
        for (auto const& [name, emitter] : emitters)
        {
            mObstruction.updateSoundEmitter(*emitter);
            mEnvironment.updateSoundEmitter(*emitter);
        }
    }
}
