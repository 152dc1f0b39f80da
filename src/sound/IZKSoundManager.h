#pragma once
#include "core/message/IZKUpdateable.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKSoundManagerFactory;
class IZKUFileSystem;
class IZKUResourceManager;
class WALWindow;
class ZKSoundSetManager;
class ZKUMessage;
class ZKUVector3;

// The one interface through which the engine and the game make sound. Every sound is an event of the
// sound kit, named or given by the kit's id, posted on the 2-D game object, an entity's game object
// (by GUID) or a temporary one for a positional sound of no entity. A notify call hands its message
// over: it is enqueued on the bus when the sound ends (or at once when it cannot play) or deleted.
class IZKSoundManager : public IZKUpdateable
{
public:
    using BankNames = std::vector<ZKStringToken>;

    // The factory's manager for the resource manager; owned by the caller.
    static IZKSoundManager* createSoundMgr(IZKSoundManagerFactory const& factory,
                                           IZKUResourceManager& resourceManager);

    void update() override = 0;
    virtual bool startup(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem, WALWindow* window) = 0;
    virtual void shutdown() = 0;
    virtual ZKSoundSetManager* getSoundSetManager() const = 0;
    virtual void play2DSound(ZKStringToken const& name, bool renderNow) = 0;
    virtual void play2DSoundAndNotify(ZKStringToken const& name, ZKUMessage* message) = 0;
    virtual void play3DSound(unsigned long eventId, unsigned int guid) = 0;
    virtual void play3DSound(unsigned long eventId, ZKUVector3 const& position, ZKUVector3 const& direction) = 0;
    virtual void play3DSound(unsigned long eventId, ZKUVector3 const& position, ZKUVector3 const& direction,
                             ZKStringToken const& property, float value) = 0;
    virtual void play3DSoundAndNotify(unsigned long eventId, ZKUVector3 const& position,
                                      ZKUVector3 const& direction, ZKUMessage* message) = 0;
    virtual void play3DSound(ZKStringToken const& name, unsigned int guid) = 0;
    virtual void play3DSound(ZKStringToken const& name, ZKUVector3 const& position, ZKUVector3 const& direction) = 0;
    virtual void play3DSound(ZKStringToken const& name, ZKUVector3 const& position, ZKUVector3 const& direction,
                             ZKStringToken const& property, float value) = 0;
    virtual void play3DSoundAndNotify(ZKStringToken const& name, ZKUVector3 const& position,
                                      ZKUVector3 const& direction, ZKUMessage* message) = 0;
    virtual void update3DSound(unsigned int guid, ZKUVector3 const& position, ZKUVector3 const& direction) = 0;
    virtual void pauseAllSounds(bool pause) = 0;
    virtual void stopAllSounds() = 0;
    virtual void fadeOffSoundsBeforeLoad() = 0;
    virtual void muteAllSounds(bool mute) = 0;
    virtual void muteMusic(bool mute) = 0;
    virtual bool isMusicMuted() const = 0;
    virtual void disableSoundManager(bool disable) = 0;
    // Clamped to [0, 1].
    virtual void setGlobalVolumeLevel(float level) = 0;
    virtual float getGlobalVolumeLevel() const = 0;
    virtual void triggerGlobalSoundEvent(ZKStringToken const& token) = 0;
    virtual ZKUVector3 const& getListenerPosition() const = 0;
    virtual void setListenerPosition(ZKUVector3 const& position) = 0;
    virtual void setListenerOrientation(ZKUVector3 const& front, ZKUVector3 const& top) = 0;
    virtual void setSoundOcclusionValues(unsigned int guid, unsigned int listener, float occlusion,
                                         float obstruction) = 0;
    virtual void setEnvironmentEffect(unsigned int guid, ZKStringToken const& environment, float value) = 0;
    virtual void turnOffEnvironmentEffects(unsigned int guid) = 0;
    virtual void setSoundProperty(ZKStringToken const& name, bool value) = 0;
    virtual void setSoundProperty(ZKStringToken const& name, float value) = 0;
    virtual void setSoundProperty(ZKStringToken const& name, ZKStringToken const& value) = 0;
    // GUID 0: the global game parameter.
    virtual void setSoundProperty(ZKStringToken const& name, float value, unsigned int guid) = 0;
    // GUID 0: the switch of the 2-D game object.
    virtual void setSoundProperty(ZKStringToken const& name, ZKStringToken const& value, unsigned int guid) = 0;
    // Banks by logical name: queued, then loaded one per update.
    virtual void preCacheSounds(BankNames const& names) = 0;
    virtual void clearCacheOfSounds(BankNames const& names) = 0;
    virtual bool precachingDone() = 0;
};
