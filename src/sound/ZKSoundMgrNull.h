/*
 * Stands in for a real sound manager by overriding playback, muting, caching and listener calls
 * with empty bodies, and answering queries with fixed values. Volume, the disable flag and the
 * sound-set manager are left to the base class, so those still hold what they are given. Calls
 * that hand over a message pass through deleteMessage, because ownership comes with the pointer
 * even when nothing is played.
 */
#pragma once
#include "sound/ZKSoundManager.h"

class IZKUGUIDGenerator;

// The silent sound manager of a game started without sound: it plays nothing, keeps the volume and
// the disable flag, and deletes every message it is asked to notify with, so none leaks and no
// caller is left waiting on one it will never hear.
class ZKSoundMgrNull : public ZKSoundManager
{
public:
    explicit ZKSoundMgrNull(IZKUGUIDGenerator& guids) : mGUIDs(guids) {}

    // Installs a sound-set manager over itself.
    bool startup(IZKUResourceManager&, IZKUFileSystem&, WALWindow*) override;
    // Leaves the sound-set manager in place; it lives until this object is destroyed or startup
    // replaces it.
    void shutdown() override {}
    void play2DSound(ZKStringToken const&, bool) override {}
    void play2DSoundAndNotify(ZKStringToken const&, ZKUMessage* message) override;
    void play3DSound(unsigned long, unsigned int) override {}
    void play3DSound(unsigned long, ZKUVector3 const&, ZKUVector3 const&) override {}
    void play3DSound(unsigned long, ZKUVector3 const&, ZKUVector3 const&, ZKStringToken const&, float) override {}
    void play3DSoundAndNotify(unsigned long, ZKUVector3 const&, ZKUVector3 const&, ZKUMessage* message) override;
    void play3DSound(ZKStringToken const&, unsigned int) override {}
    void play3DSound(ZKStringToken const&, ZKUVector3 const&, ZKUVector3 const&) override {}
    void play3DSound(ZKStringToken const&, ZKUVector3 const&, ZKUVector3 const&, ZKStringToken const&,
                     float) override
    {
    }
    void play3DSoundAndNotify(ZKStringToken const&, ZKUVector3 const&, ZKUVector3 const&,
                              ZKUMessage* message) override;
    void update3DSound(unsigned int, ZKUVector3 const&, ZKUVector3 const&) override {}
    void pauseAllSounds(bool) override {}
    void stopAllSounds() override {}
    void fadeOffSoundsBeforeLoad() override {}
    void muteAllSounds(bool) override {}
    // Overridden along with isMusicMuted, so the base's flag is neither set nor read: muting and
    // then asking still gives false.
    void muteMusic(bool) override {}
    bool isMusicMuted() const override { return false; }
    void triggerGlobalSoundEvent(ZKStringToken const&) override {}
    // Drops the position, so getListenerPosition keeps returning the one the base was constructed
    // with, and emitters that follow the listener see it standing still.
    void setListenerPosition(ZKUVector3 const&) override {}
    void setListenerOrientation(ZKUVector3 const&, ZKUVector3 const&) override {}
    void setSoundOcclusionValues(unsigned int, unsigned int, float, float) override {}
    void setEnvironmentEffect(unsigned int, ZKStringToken const&, float) override {}
    void turnOffEnvironmentEffects(unsigned int) override {}
    void setSoundProperty(ZKStringToken const&, bool) override {}
    void setSoundProperty(ZKStringToken const&, float) override {}
    void setSoundProperty(ZKStringToken const&, ZKStringToken const&) override {}
    void setSoundProperty(ZKStringToken const&, float, unsigned int) override {}
    void setSoundProperty(ZKStringToken const&, ZKStringToken const&, unsigned int) override {}
    void preCacheSounds(BankNames const&) override {}
    void clearCacheOfSounds(BankNames const&) override {}
    // Nothing is ever loaded, so a caller that polls this after preCacheSounds goes on at once.
    bool precachingDone() override { return true; }

private:
    // Static, as it needs no state of the manager; a null message is harmless, since delete
    // ignores it.
    static void deleteMessage(ZKUMessage* message);

    [[maybe_unused]] IZKUGUIDGenerator& mGUIDs;
};
