#pragma once
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/ZKSoundEnvironmentData.h"
#include "sound/ZKSoundObstructionData.h"

#include <map>
#include <vector>

class IZKPropertyMap;
class IZKSoundManager;
class ZKPropertyKey;

// What every emitter kind shares: its name, place and facing, its game object (the GUID it was
// made with), the sound properties and events of its activation and deactivation, its obstruction
// per listener and its environment effect.
class ZKSoundEmitterBase : public IZKSoundEmitter
{
public:
    struct SoundPropertyData
    {
        ZKStringToken name;
        // Empty: the property is numeric.
        ZKStringToken stringValue;
        float numericValue = 0.0f;
    };

    ZKSoundEmitterBase(IZKSoundManager& sound, unsigned int guid) : mSound(sound), mGUID(guid) {}

    ZKStringToken const& getEmitterName() const override { return mName; }
    ZKUVector3 const& getWorldPos() const override { return mWorldPos; }
    ZKUVector3 const& getFacingDir() const override { return mFacingDir; }
    float getListenerOcclusionValue(unsigned int listener) override;
    float getListenerObstructionValue(unsigned int listener) override;
    bool isActive() const override { return mActive; }
    bool isSupposedToReceiveObstructionUpdates() const override { return mReceiveObstructionUpdates; }
    void setActive(bool active) override;
    void setWorldPos(ZKUVector3 const& position) override;
    void setFacingDir(ZKUVector3 const& direction) override;
    void setName(ZKStringToken const& name) override { mName = name; }
    void setShouldReceiveObstructionUpdates(bool receive) override { mReceiveObstructionUpdates = receive; }
    void setListenerSoundObstructionValues(float obstruction, float occlusion,
                                           unsigned int listener) override;
    void setEnvironmentEffect(ZKSoundEnvironmentData const& data) override;
    void clearEnvironmentEffects() override { mEnvironmentEffects.clear(); }
    // With notify-when-finished, a positional sound that sends "SoundFinishedPlaying" with the
    // emitter's name when it ends; otherwise a sound on the emitter's own game object.
    void emitSound(unsigned int eventId) override;
    void emitSound(ZKStringToken const& name) override;
    void sendObstructionValuesForListenerToSoundMgr(unsigned int listener) override;
    // The first environment effect, or none, when it differs from what the game object has.
    void sendEnvironmentEffectValuesToSoundMgr() override;
    void sendSoundPropertyValueToSoundMgr(ZKStringToken const& name, ZKStringToken const& value) override;
    void sendSoundPropertyValueToSoundMgr(ZKStringToken const& name, float value) override;
    // "Name", "WorldPosition", "DirectionVector", "ActivateEvents", "DeactivateEvents" and
    // "ActivateSoundProperties"; an absent key keeps its field.
    void loadDataFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> data) override;

    unsigned int getGUID() const { return mGUID; }
    void setNotifyWhenFinished(bool notify) { mNotifyWhenFinished = notify; }
    // Tells the sound manager where the emitter stands without moving it.
    void sendPositionUpdate();

protected:
    // The string tokens, or the vectors, of the list under key, in order; an absent list leaves out
    // as it was.
    static void readTokenList(IZKPropertyMap const& data, ZKPropertyKey const& key, std::vector<ZKStringToken>& out);
    static void readPointList(IZKPropertyMap const& data, ZKPropertyKey const& key, std::vector<ZKUVector3>& out);
    IZKSoundManager& getSoundManager() const { return mSound; }

private:
    void activate();
    void deactivate();

    IZKSoundManager& mSound;
    ZKStringToken mName;
    ZKUVector3 mWorldPos{0.0f, 0.0f, 0.0f};
    ZKUVector3 mFacingDir{0.0f, 1.0f, 0.0f};
    std::vector<SoundPropertyData> mActivationProperties;
    std::vector<ZKStringToken> mActivateEvents;
    std::vector<ZKStringToken> mDeactivateEvents;
    std::map<unsigned int, ZKSoundObstructionData> mObstruction;
    std::vector<ZKSoundEnvironmentData> mEnvironmentEffects;
    // The environment the game object was last given (an empty name: none, as a new one has):
    // it is sent again only when it changes.
    ZKSoundEnvironmentData mSentEnvironment;
    unsigned int mGUID;
    bool mActive = false;
    bool mNotifyWhenFinished = false;
    bool mReceiveObstructionUpdates = false;
};
