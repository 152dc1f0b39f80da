#pragma once
#include "sound/IZKOneTimeSoundListener.h"
#include "sound/ZKSoundEmitterBase.h"

#include <vector>

class IZKSoundEmitterManager;

// Spawns random sounds of its list at random points of a box about its position, at random delays,
// through the emitter manager's one-time emitters; it plays nothing on its own game object. It
// spawns whether active or not.
class ZKSoundAreaEmitter : public ZKSoundEmitterBase, public IZKOneTimeSoundListener
{
public:
    static constexpr int kType = 2;

    // Registers for the one-time emitters' return; the destructor unregisters.
    ZKSoundAreaEmitter(ZKURefCountedPtr<IZKPropertyMap> data, IZKSoundManager& sound,
                       IZKSoundEmitterManager& emitters, unsigned int guid);
    ~ZKSoundAreaEmitter() override;
    ZKSoundAreaEmitter(ZKSoundAreaEmitter const&) = delete;
    ZKSoundAreaEmitter& operator=(ZKSoundAreaEmitter const&) = delete;

    void update(float seconds) override;
    int getType() const override { return kType; }
    void notifyOneTimeEmitterUsageStop(IZKSoundEmitter const* emitter) override;

    // The area's sounds come from the one-time emitters: its own game object plays nothing and
    // takes no obstruction or environment.
    float getListenerOcclusionValue(unsigned int) override { return 0.0f; }
    float getListenerObstructionValue(unsigned int) override { return 0.0f; }
    bool isSupposedToReceiveObstructionUpdates() const override { return false; }
    void setListenerSoundObstructionValues(float, float, unsigned int) override {}
    void setEnvironmentEffect(ZKSoundEnvironmentData const&) override {}
    void emitSound(unsigned int) override {}
    void emitSound(ZKStringToken const&) override {}
    void sendObstructionValuesForListenerToSoundMgr(unsigned int) override {}
    void sendEnvironmentEffectValuesToSoundMgr() override {}

    float getSpawnDelay() const { return mSpawnDelay; }
    unsigned int getMaxSimultaneousSounds() const { return mMaxSimultaneousSounds; }

private:
    void makeDataSane();
    void drawSpawnDelay();
    void spawn();
    ZKUVector3 randomPoint() const;

    ZKUVector3 mHalfExtents{0.0f, 0.0f, 0.0f};
    float mMinDelay = 0.0f;
    float mMaxDelay = 0.0f;
    float mSpawnDelay = -1.0f;
    float mTimeSinceSpawn = 0.0f;
    unsigned int mMaxSimultaneousSounds = 1;
    std::vector<ZKStringToken> mSounds;
    std::vector<IZKSoundEmitter*> mPlaying;
    IZKSoundEmitterManager& mEmitters;
};
