#pragma once
#include "game/sound/QXSoundEnvironmentOperator.h"
#include "game/sound/QXSoundObstructionOperator.h"

// Four times a second, brings every emitter's obstruction and environment up to date, emitter by
// emitter (groups in identifier order, emitters in name order).
class IZKSoundEmitterManager;

class QXSoundEffectsManager
{
public:
    static constexpr float kInterval = 0.25f;

    QXSoundEffectsManager(IZKUMessageHandler& bus, IZKSoundManager& sound, IZKSoundEmitterManager& emitters);

    // The pass runs once more than the interval has gone by since the last.
    void update(float seconds);
    void updateSoundEffects();

private:
    IZKSoundEmitterManager& mEmitters;
    QXSoundObstructionOperator mObstruction;
    QXSoundEnvironmentOperator mEnvironment;
    float mAccumulated = 0.0f;
};
