#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/eAllocBucket.h"
#include "sound/IZKSoundManager.h"

// What every sound manager shares: the sound-set manager, the listener's position, the global
// volume level, the music mute and the disable flag.
class ZKSoundManager : public IZKSoundManager
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(53);

    ZKSoundManager() = default;
    ~ZKSoundManager() override;
    ZKSoundManager(ZKSoundManager const&) = delete;
    ZKSoundManager& operator=(ZKSoundManager const&) = delete;

    void update() override {}
    ZKSoundSetManager* getSoundSetManager() const override { return mpSoundSetManager; }
    void muteMusic(bool mute) override { mMusicMuted = mute; }
    bool isMusicMuted() const override { return mMusicMuted; }
    void disableSoundManager(bool disable) override { mDisabled = disable; }
    void setGlobalVolumeLevel(float level) override;
    float getGlobalVolumeLevel() const override { return mGlobalVolumeLevel; }
    ZKUVector3 const& getListenerPosition() const override { return mListenerPosition; }
    void setListenerPosition(ZKUVector3 const& position) override { mListenerPosition = position; }

    // Takes ownership; the previous one is deleted.
    void setSoundSetManager(ZKSoundSetManager* manager);
    bool isDisabled() const { return mDisabled; }

private:
    ZKSoundSetManager* mpSoundSetManager = nullptr;
    ZKUVector3 mListenerPosition;
    float mGlobalVolumeLevel = 1.0f;
    bool mMusicMuted = false;
    bool mDisabled = false;
};
