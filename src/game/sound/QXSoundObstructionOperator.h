#pragma once
#include "core/message/ZKUListener.h"
#include "entity/ZKEntityVectorGroup.h"
#include "sound/IZKSoundEffectOperator.h"

class IZKEntity;
class IZKSoundManager;

// Muffles emitters behind things: a ray from the listener to each emitter finds the entities with
// "SoundData" that it passes through, and the largest of their "SoundOcclusion" and of their
// "SoundObstruction" become the emitter's values for listener 0. Only entities that entered the
// world with sound data are considered.
class QXSoundObstructionOperator final : public IZKSoundEffectOperator, public ZKUListener
{
public:
    QXSoundObstructionOperator(IZKUMessageHandler& bus, IZKSoundManager& sound);
    ~QXSoundObstructionOperator() override;

    // An emitter at the listener, or one that wants no obstruction updates, gets 0 and 0.
    void updateSoundEmitter(IZKSoundEmitter& emitter) override;
    // False, outputs untouched, for no entity or one without "SoundData"; absent values read 0.
    static bool getObstructionValues(IZKEntity const* entity, float& occlusion, float& obstruction);
    void processMessage(ZKUMessage const& message) override;

private:
    IZKSoundManager& mSound;
    ZKEntityVectorGroup mObstructingEntities;
};
