#pragma once
// The sound kit stand-in's engine: loaded banks, registered game objects, the listener, states,
// switches and game parameters, and the voices of posted events on a clock of output frames that
// follows the stand-in's clock from the engine's start. Behind the AK::SoundEngine calls
// (AkSoundEngine.h).
#include "console/OS.h"
#include "soundkit/AkTypes.h"
#include "soundkit/SoundKitBank.h"
#include "soundkit/SoundKitMixer.h"

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

class SoundKitEngine
{
public:
    // Chains of events posting events deeper than this are cut, with a report.
    static constexpr u32 kMaxPostDepth = 8;

    explicit SoundKitEngine(SoundKitMixer::Output output);
    ~SoundKitEngine();

    SoundKitMixer const& mixer() const { return mMixer; }

    AKRESULT loadBank(u8 const* bytes, u64 size, char const* name, AkBankID& bankId);
    AKRESULT unloadBank(AkBankID bankId);

    AKRESULT registerGameObject(AkGameObjectID object);
    AKRESULT unregisterGameObject(AkGameObjectID object);
    void unregisterAllGameObjects();
    AKRESULT setPosition(AkGameObjectID object, AkSoundPosition const& position);
    // Both 0 to 1. Occlusion lowers the whole sound (to -24 dB) and muffles it; obstruction muffles.
    AKRESULT setObstructionAndOcclusion(AkGameObjectID object, f32 obstruction, f32 occlusion);
    // The environments whose reverbs the object's voices are sent to, each value 0 to 1, at most
    // SoundKitMixer::kMaxSends; they replace the object's earlier ones. An environment no loaded bank
    // defines sends nowhere.
    AKRESULT setEnvironments(AkGameObjectID object, AkEnvironmentValue const* values, u32 count);
    // Scales every send to the environment, 0 to 1 (1 until set).
    AKRESULT setEnvironmentVolume(AkEnvID environment, f32 volume);
    void setListener(AkListenerPosition const& listener);

    // The motion pipeline: the events posted on an object given listeners play on the motors of the
    // players whose motion device listens to one of those listeners, when that listener's pipeline
    // carries motion; each such play is recorded ("motion play EVENT player N"). Objects never
    // given listeners play to the speakers only.
    AKRESULT setActiveListeners(AkGameObjectID object, u32 listenerMask);
    void setListenerPipeline(u32 listener, bool motion);
    void setPlayerMotionDevice(u8 player, bool present);
    void setPlayerListener(u8 player, u8 listener);

    AkPlayingID postEvent(AkUniqueID eventId, char const* name, AkGameObjectID object, u32 flags,
                          AkCallbackFunc callback, void* cookie);
    // The text names the change in the sound trace; null names it by ids.
    AKRESULT setState(AkStateGroupID group, AkStateID state, char const* text);
    AKRESULT setSwitch(AkSwitchGroupID group, AkSwitchStateID state, AkGameObjectID object, char const* text);
    AKRESULT setRTPC(AkRtpcID parameter, AkRtpcValue value, AkGameObjectID object);
    AkStateID state(AkStateGroupID group) const;
    AkSwitchStateID switchState(AkSwitchGroupID group, AkGameObjectID object) const;
    // The object's value, else the global one, else the fallback.
    AkRtpcValue rtpc(AkRtpcID parameter, AkGameObjectID object, AkRtpcValue fallback = 0.0f) const;

    // Advances the clock by one game frame: delayed actions come due, voices play on, and events
    // whose last voice ended call their end-of-event callback.
    void render();
    // Renders every whole game frame whose time has come by the clock's reading now, counted from
    // the engine's start; the rest of a frame waits for the next call. Does nothing when called back
    // from inside a render.
    void renderUntil(OSTime now);
    OSTime startTime() const { return mStart; }
    u32 voiceCount() const { return u32(mVoices.size()); }
    // The events of every loaded bank.
    u32 eventCount() const;

private:
    struct GameObject
    {
        AkSoundPosition position;
        f32 obstruction = 0.0f;
        f32 occlusion = 0.0f;
        std::map<AkSwitchGroupID, AkSwitchStateID> switches;
        std::map<AkRtpcID, AkRtpcValue> rtpcs;
        std::vector<AkEnvironmentValue> environments;
        u32 listeners = 0;
    };
    struct MotionPlayer
    {
        bool device = false;
        u8 listener = 0;
    };
    struct LoadedBank
    {
        // The bank as loaded, held in the kit's own memory (AK::AllocHook) while the bank is.
        std::unique_ptr<u8, void (*)(u8*)> image{nullptr, nullptr};
        std::unique_ptr<SoundKitBank> bank;
        std::map<AkUniqueID, u32> buffers;
        std::map<AkEnvID, u32> reverbs;
        // Where each sequence container goes on (playing moves it on; the bank itself stays as read).
        mutable std::map<u32, u32> sequenceNext;
    };
    struct Voice
    {
        AkPlayingID playing = 0;
        AkUniqueID event = 0;
        AkGameObjectID object = 0;
        u32 source = 0;
        // Output frames of the clip still to play at normal pitch; a pitch above 1 plays them faster.
        double framesLeft = 0.0;
        f32 pitch = 1.0f;
        bool paused = false;
        LoadedBank const* bank = nullptr;
        f32 clipGainDb = 0.0f;
        SoundKitAttenuation const* attenuation = nullptr;
        bool systemBus = false;
        // Music: the container that follows its state group, and the clip it plays now (0: none).
        SoundKitContainer const* music = nullptr;
        u32 clip = 0;
        // The engine's sends version when the voice's sends were last set.
        u32 sendsVersion = 0;
    };
    struct Pending
    {
        u64 due = 0;
        AkPlayingID playing = 0;
        AkUniqueID event = 0;
        AkGameObjectID object = 0;
        LoadedBank const* bank = nullptr;
        SoundKitAction action;
        u32 depth = 0;
    };
    struct Playing
    {
        AkGameObjectID object = 0;
        u32 flags = 0;
        AkCallbackFunc callback = nullptr;
        void* cookie = nullptr;
    };

    LoadedBank const* findEvent(AkUniqueID eventId) const;
    bool startEvent(AkPlayingID playing, AkUniqueID eventId, AkGameObjectID object, u32 depth);
    void runAction(Pending const& pending);
    void playClip(Pending const& pending);
    // Moves the music that follows the group to the clip of its new state.
    void switchMusic(AkStateGroupID group);
    u32 startSource(LoadedBank const& loaded, u32 clip, bool positional, bool looping);
    // The clip a play action's target stands for on the object: the clip itself, or the container's
    // choice; 0 for none.
    u32 chooseClip(LoadedBank const& loaded, u32 target, AkGameObjectID object);
    void controlVoices(Pending const& pending);
    void updateVoiceGains();
    // What the curves add up to on the object, per target (volume, pitch, low-pass).
    std::array<f32, 3> rtpcSums(AkGameObjectID object) const;
    void updateSends(Voice const& voice, GameObject const& object);
    u32 findReverb(AkEnvID environment) const;
    void endFinishedEvents();
    void playOnMotors(std::string const& label, AkGameObjectID object) const;
    void trace(std::string const& line) const;

    SoundKitMixer mMixer;
    std::map<AkBankID, LoadedBank> mBanks;
    std::map<AkGameObjectID, GameObject> mObjects;
    std::map<AkStateGroupID, AkStateID> mStates;
    std::map<AkRtpcID, AkRtpcValue> mGlobalRTPCs;
    std::map<AkEnvID, f32> mEnvironmentVolumes;
    // Moves on whenever a voice's sends could change: environments, their volumes, loaded reverbs.
    u32 mSendsVersion = 1;
    // Random containers' choices; the same seed every start, so runs repeat.
    std::minstd_rand mRandom;
    std::map<AkPlayingID, Playing> mPlaying;
    std::vector<Voice> mVoices;
    std::vector<Pending> mPending;
    AkListenerPosition mListener;
    u32 mMotionListeners = 0;
    std::map<u8, MotionPlayer> mMotionPlayers;
    AkPlayingID mNextPlaying = 1;
    u64 mClock = 0;
    OSTime const mStart;
    bool mRendering = false;
    bool mTrace = false;
};
