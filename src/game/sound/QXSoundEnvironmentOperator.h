#pragma once
#include "core/message/ZKUListener.h"
#include "sound/IZKSoundEffectOperator.h"
#include "sound/ZKSoundEnvironmentData.h"

// Gives every emitter the sound environment of the backdrop loaded last: the "SoundEnvironment" of
// its "Sound" map ("SoundEnvironmentEffect", "SoundEnvironmentPower"), or none when its "Sound" map
// has no environment. A backdrop without "Sound" leaves the environment as it was.
class QXSoundEnvironmentOperator final : public IZKSoundEffectOperator, public ZKUListener
{
public:
    explicit QXSoundEnvironmentOperator(IZKUMessageHandler& bus);
    ~QXSoundEnvironmentOperator() override;

    // An environment without a name clears the emitter's effects.
    void updateSoundEmitter(IZKSoundEmitter& emitter) override;
    void processMessage(ZKUMessage const& message) override;

private:
    ZKSoundEnvironmentData mCurrent;
};
