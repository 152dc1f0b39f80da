/*
 * Turns posted events into mixer voices and moves them forward in fixed blocks as the clock
 * advances. A post runs its undelayed actions at once and queues the others in mPending; each
 * block then runs the queued actions that are due, refreshes gains and pitch, mixes, drops
 * finished voices and reports finished events. Time is counted in output frames in mClock.
 * Positions, occlusion and game parameters are only stored by their setters and are heard from the
 * next block on. Voices and queued actions point into mBanks, so both must go before a bank does.
 */
#include "soundkit/SoundKitEngine.h"

#include "console/OS.h"
#include "soundkit/AkMemoryMgr.h"
#include "soundkit/SoundKitRecorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
// Decibels of amplitude: 0 gives 1, -20 gives 0.1 and 20 gives 10.
f32 soundKitEngineLinearGain(f32 decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

f32 soundKitEngineDistance(AkVector const& a, AkVector const& b)
{
    f32 x = a.X - b.X;
    f32 y = a.Y - b.Y;
    f32 z = a.Z - b.Z;
    return std::sqrt(x * x + y * y + z * z);
}
} // namespace

// The time taken here is the zero that renderUntil measures from, so blocks are owed from
// construction on.
SoundKitEngine::SoundKitEngine(SoundKitMixer::Output output)
    : mStart(OSGetTime()), mTrace(std::getenv("ZK_TRACE_SOUNDS") != nullptr)
{
    std::string error = mMixer.open(output);
    if (!error.empty())
    {
        OSReport("Sound output not opened, playing silently: %s\n", error.c_str());
        // Without an output the mixer still runs, so voices keep their length and end-of-event
        // callbacks still arrive.
        mMixer.open(SoundKitMixer::Output::None);
    }
}

SoundKitEngine::~SoundKitEngine()
{
    // Voices are stopped first because their sources play from the buffers removed next.
    for (Voice const& voice : mVoices)
        mMixer.stop(voice.source);
    for (auto const& [id, loaded] : mBanks)
        for (auto const& [clip, buffer] : loaded.buffers)
            mMixer.removeBuffer(buffer);
}

AKRESULT SoundKitEngine::loadBank(u8 const* bytes, u64 size, char const* name, AkBankID& bankId)
{
    // An image over the size limit is never allocated and takes the same refusal as a failed
    // allocation. Asking for at least one byte lets an empty image get as far as the bank's own
    // check. The deleter gives the block back on every early return.
    std::unique_ptr<u8, void (*)(u8*)> image(
        static_cast<u8*>(size <= SoundKitBank::kMaxBytes ? AK::AllocHook(std::max<u64>(size, 1)) : nullptr),
        [](u8* block) { AK::FreeHook(block); });
    if (image == nullptr)
    {
        OSReport("Sound bank %s refused: no memory for its %llu bytes\n", name,
                 static_cast<unsigned long long>(size));
        return AK_Fail;
    }
    std::memcpy(image.get(), bytes, size);
    auto bank = std::make_unique<SoundKitBank>();
    std::string error = bank->read(image.get(), size);
    // The id is known only after the read, and it must be new: mBanks[bankId] below would
    // otherwise hand back the entry that voices of the loaded bank still point to.
    if (error.empty() && mBanks.count(bank->id) != 0)
        error = "a bank with id " + std::to_string(bank->id) + " is loaded already";
    if (!error.empty())
    {
        OSReport("Sound bank %s refused: %s\n", name, error.c_str());
        return AK_Fail;
    }
    bankId = bank->id;
    // From here on nothing refuses the bank, so mBanks never keeps an entry for a refused one.
    LoadedBank& loaded = mBanks[bankId];
    loaded.image = std::move(image);
    for (SoundKitClip const& clip : bank->clips)
        loaded.buffers[clip.id] = mMixer.addBuffer(clip.pcm);
    for (SoundKitEnvironment const& environment : bank->environments)
        loaded.reverbs[environment.id] = mMixer.addReverb(
            environment.decaySeconds, soundKitEngineLinearGain(environment.gainDb), environment.highRatio);
    loaded.bank = std::move(bank);
    // Voices compare this number with the one they last used, so a change makes those already
    // playing look up their reverbs again.
    ++mSendsVersion;
    trace("Sound bank " + std::string(name) + " loaded");
    return AK_Success;
}

u32 SoundKitEngine::eventCount() const
{
    u32 count = 0;
    // An event id held by two banks counts twice.
    for (auto const& [id, loaded] : mBanks)
        count += u32(loaded.bank->events.size());
    return count;
}

AKRESULT SoundKitEngine::unloadBank(AkBankID bankId)
{
    auto found = mBanks.find(bankId);
    if (found == mBanks.end())
        return AK_Fail;
    LoadedBank const* loaded = &found->second;
    // Queued actions and voices hold the address of this map entry, so they are dropped before it
    // is erased. Their playing ids stay in mPlaying until the next block, where endFinishedEvents
    // finds nothing left of them and reports them as ended.
    std::erase_if(mPending, [loaded](Pending const& p) { return p.bank == loaded; });
    std::erase_if(mVoices,
                  [this, loaded](Voice const& voice)
                  {
                      if (voice.bank == loaded)
                          mMixer.stop(voice.source);
                      return voice.bank == loaded;
                  });
    // The buffers can go only now that no voice of the bank has a source playing from them.
    for (auto const& [clip, buffer] : loaded->buffers)
        mMixer.removeBuffer(buffer);
    for (auto const& [environment, reverb] : loaded->reverbs)
        mMixer.removeReverb(reverb);
    mBanks.erase(found);
    trace("Sound bank " + std::to_string(bankId) + " unloaded");
    // Remaining voices may still be sent to a reverb removed above; the new version makes them
    // look it up again and find another bank's, or none.
    ++mSendsVersion;
    return AK_Success;
}

AKRESULT SoundKitEngine::registerGameObject(AkGameObjectID object)
{
    if (object == AK_INVALID_GAME_OBJECT)
        return AK_Fail;
    // Registering an object again keeps the position, switches and parameters it already has.
    mObjects.try_emplace(object);
    return AK_Success;
}

AKRESULT SoundKitEngine::unregisterGameObject(AkGameObjectID object)
{
    // Only the object's settings go. Its voices and queued actions stay until they end or are
    // stopped, and its parameters fall back to the global values.
    return mObjects.erase(object) != 0 ? AK_Success : AK_Fail;
}

void SoundKitEngine::unregisterAllGameObjects()
{
    mObjects.clear();
}

AKRESULT SoundKitEngine::setPosition(AkGameObjectID object, AkSoundPosition const& position)
{
    auto found = mObjects.find(object);
    if (found == mObjects.end())
        return AK_Fail;
    found->second.position = position;
    return AK_Success;
}

AKRESULT SoundKitEngine::setObstructionAndOcclusion(AkGameObjectID object, f32 obstruction, f32 occlusion)
{
    auto found = mObjects.find(object);
    // Written as negated range tests so that a NaN, which fails every comparison, is refused too.
    if (found == mObjects.end() || !(obstruction >= 0.0f && obstruction <= 1.0f) ||
        !(occlusion >= 0.0f && occlusion <= 1.0f))
        return AK_Fail;
    found->second.obstruction = obstruction;
    found->second.occlusion = occlusion;
    return AK_Success;
}

AKRESULT SoundKitEngine::setEnvironments(AkGameObjectID object, AkEnvironmentValue const* values, u32 count)
{
    auto found = mObjects.find(object);
    // The count and pointer are tested before the values are walked. A null pointer with count 0
    // is allowed and clears the object's environments.
    if (found == mObjects.end() || count > SoundKitMixer::kMaxSends || (values == nullptr && count != 0) ||
        !std::all_of(values, values + count,
                     [](AkEnvironmentValue const& v)
                     { return v.fControlValue >= 0.0f && v.fControlValue <= 1.0f; }))
        return AK_Fail;
    // An entry's place in this list is the send slot it gets on every voice of the object.
    found->second.environments.assign(values, values + count);
    ++mSendsVersion;
    return AK_Success;
}

AKRESULT SoundKitEngine::setEnvironmentVolume(AkEnvID environment, f32 volume)
{
    if (!(volume >= 0.0f && volume <= 1.0f))
        return AK_Fail;
    // Kept by environment id whether or not a loaded bank has that environment, so a volume may be
    // set before its bank is loaded.
    mEnvironmentVolumes[environment] = volume;
    ++mSendsVersion;
    return AK_Success;
}

// The first loaded bank that has the environment wins; 0 means no reverb.
u32 SoundKitEngine::findReverb(AkEnvID environment) const
{
    for (auto const& [id, loaded] : mBanks)
    {
        auto found = loaded.reverbs.find(environment);
        if (found != loaded.reverbs.end())
            return found->second;
    }
    return 0;
}

void SoundKitEngine::updateSends(Voice const& voice, GameObject const& object)
{
    // Every slot is written, including those past the end of the list, so that a list shrinking
    // from three environments to one also clears the two old sends.
    for (u32 send = 0; send < SoundKitMixer::kMaxSends; ++send)
    {
        if (send >= object.environments.size())
        {
            mMixer.setSend(voice.source, send, 0, 0.0f);
            continue;
        }
        AkEnvironmentValue const& value = object.environments[send];
        auto volume = mEnvironmentVolumes.find(value.EnvID);
        // An environment whose volume was never set counts as 1. A control value of 0.5 with a
        // volume of 0.4 sends 0.2.
        mMixer.setSend(voice.source, send, findReverb(value.EnvID),
                       value.fControlValue * (volume == mEnvironmentVolumes.end() ? 1.0f : volume->second));
    }
}

void SoundKitEngine::setListener(AkListenerPosition const& listener)
{
    mListener = listener;
}

AkPlayingID SoundKitEngine::postEvent(AkUniqueID eventId, char const* name, AkGameObjectID object, u32 flags,
                                      AkCallbackFunc callback, void* cookie)
{
    std::string label = name != nullptr ? std::string(name) : std::to_string(eventId);
    // The id of no game object stands for all of them: global events play unplaced, and their
    // stops and pauses reach every object.
    if (object != AK_INVALID_GAME_OBJECT && mObjects.count(object) == 0)
    {
        trace("Sound post " + label + " object " + std::to_string(object) +
              " refused: object not registered");
        return AK_INVALID_PLAYING_ID;
    }
    if (findEvent(eventId) == nullptr)
    {
        OSReport("Sound post %s refused: no loaded bank holds the event\n", label.c_str());
        return AK_INVALID_PLAYING_ID;
    }
    AkPlayingID playing = mNextPlaying++;
    // The invalid id tells callers that a post was refused, so the counter skips it when it comes
    // round.
    if (mNextPlaying == AK_INVALID_PLAYING_ID)
        mNextPlaying = 1;
    // Recorded before the actions run. Even an event that starts no voice stays here until the
    // next block, so its callback comes from the render and not from inside this call.
    mPlaying[playing] = Playing{object, flags, callback, cookie};
    trace("Sound post " + label + " object " + std::to_string(object) + " playing " +
          std::to_string(playing));
    startEvent(playing, eventId, object, 0);
    playOnMotors(label, object);
    return playing;
}

AKRESULT SoundKitEngine::setActiveListeners(AkGameObjectID object, u32 listenerMask)
{
    auto found = mObjects.find(object);
    if (found == mObjects.end())
        return AK_Fail;
    found->second.listeners = listenerMask;
    return AK_Success;
}

void SoundKitEngine::setListenerPipeline(u32 listener, bool motion)
{
    // Shifting a 32-bit value by 32 or more is undefined, so such listeners are ignored.
    if (listener >= 32)
        return;
    u32 const bit = 1u << listener;
    mMotionListeners = motion ? mMotionListeners | bit : mMotionListeners & ~bit;
}

void SoundKitEngine::setPlayerMotionDevice(u8 player, bool present)
{
    mMotionPlayers[player].device = present;
}

void SoundKitEngine::setPlayerListener(u8 player, u8 listener)
{
    mMotionPlayers[player].listener = listener;
}

// Records a motion line for each player with a device whose listener is both active on the object
// and a motion listener. With object mask 0b0110 and motion mask 0b0100, only players on listener
// 2 qualify. An event posted on no object reaches no motor.
void SoundKitEngine::playOnMotors(std::string const& label, AkGameObjectID object) const
{
    auto found = mObjects.find(object);
    if (found == mObjects.end())
        return;
    u32 const routed = found->second.listeners & mMotionListeners;
    for (auto const& [player, motion] : mMotionPlayers)
        if (motion.device && motion.listener < 32 && (routed & (1u << motion.listener)) != 0)
            SoundKitRecorder::record("motion play " + label + " player " + std::to_string(player));
}

AKRESULT SoundKitEngine::setState(AkStateGroupID group, AkStateID state, char const* text)
{
    // Stored before switchMusic, which picks the new clip by reading this state back.
    mStates[group] = state;
    switchMusic(group);
    trace("Sound state " +
          (text != nullptr ? std::string(text) : std::to_string(group) + "=" + std::to_string(state)));
    return AK_Success;
}

AKRESULT SoundKitEngine::setSwitch(AkSwitchGroupID group, AkSwitchStateID state, AkGameObjectID object,
                                   char const* text)
{
    auto found = mObjects.find(object);
    if (found == mObjects.end())
        return AK_Fail;
    // Switches are read when a container is played, so voices already playing keep their clip.
    found->second.switches[group] = state;
    trace("Sound switch " +
          (text != nullptr ? std::string(text) : std::to_string(group) + "=" + std::to_string(state)) +
          " object " + std::to_string(object));
    return AK_Success;
}

AKRESULT SoundKitEngine::setRTPC(AkRtpcID parameter, AkRtpcValue value, AkGameObjectID object)
{
    // A value set on no object is the global one, used by each object that has no value of its
    // own.
    if (object == AK_INVALID_GAME_OBJECT)
    {
        mGlobalRTPCs[parameter] = value;
        return AK_Success;
    }
    auto found = mObjects.find(object);
    if (found == mObjects.end())
        return AK_Fail;
    found->second.rtpcs[parameter] = value;
    return AK_Success;
}

AkStateID SoundKitEngine::state(AkStateGroupID group) const
{
    auto found = mStates.find(group);
    return found == mStates.end() ? 0 : found->second;
}

AkSwitchStateID SoundKitEngine::switchState(AkSwitchGroupID group, AkGameObjectID object) const
{
    auto found = mObjects.find(object);
    if (found == mObjects.end())
        return 0;
    auto value = found->second.switches.find(group);
    return value == found->second.switches.end() ? 0 : value->second;
}

// The object's own value comes first, then the global one, then the fallback, which rtpcSums fills
// with the curve's default.
AkRtpcValue SoundKitEngine::rtpc(AkRtpcID parameter, AkGameObjectID object, AkRtpcValue fallback) const
{
    auto found = mObjects.find(object);
    if (found != mObjects.end())
    {
        auto value = found->second.rtpcs.find(parameter);
        if (value != found->second.rtpcs.end())
            return value->second;
    }
    auto global = mGlobalRTPCs.find(parameter);
    return global == mGlobalRTPCs.end() ? fallback : global->second;
}

SoundKitEngine::LoadedBank const* SoundKitEngine::findEvent(AkUniqueID eventId) const
{
    for (auto const& [id, loaded] : mBanks)
        if (loaded.bank->findEvent(eventId) != nullptr)
            return &loaded;
    return nullptr;
}

// Runs or queues the event's actions in their order, all from the first bank that holds the event.
// Depth counts the PostEvent steps that led here, 0 for an event posted by the game.
bool SoundKitEngine::startEvent(AkPlayingID playing, AkUniqueID eventId, AkGameObjectID object, u32 depth)
{
    LoadedBank const* loaded = findEvent(eventId);
    if (loaded == nullptr)
    {
        OSReport("Sound event %u not found in any loaded bank\n", eventId);
        return false;
    }
    for (SoundKitAction const& action : loaded->bank->findEvent(eventId)->actions)
    {
        // The delay becomes output frames after the current clock: 500 ms adds half of kRate. The
        // depth travels with the queued action, so a chain of delayed posts is limited as well.
        Pending pending{mClock + u64(action.delayMs) * SoundKitMixer::kRate / 1000,
                        playing,
                        eventId,
                        object,
                        loaded,
                        action,
                        depth};
        if (action.delayMs == 0)
            runAction(pending);
        else
            mPending.push_back(pending);
    }
    return true;
}

void SoundKitEngine::runAction(Pending const& pending)
{
    SoundKitAction const& action = pending.action;
    switch (action.kind)
    {
    case SoundKitActionKind::Play:
        playClip(pending);
        break;
    case SoundKitActionKind::Stop:
    case SoundKitActionKind::Pause:
    case SoundKitActionKind::Resume:
        controlVoices(pending);
        break;
    case SoundKitActionKind::SetState:
        setState(action.target, action.argument, nullptr);
        break;
    case SoundKitActionKind::SetSwitch:
        setSwitch(action.target, action.argument, pending.object, nullptr);
        break;
    case SoundKitActionKind::SetRTPC:
        setRTPC(action.target, std::bit_cast<f32>(action.argument), pending.object);
        break;
    case SoundKitActionKind::PostEvent:
        // Ends chains that would never end, such as an event that posts itself: depths 0 to
        // kMaxPostDepth - 1 run and the next post is dropped.
        if (pending.depth + 1 >= kMaxPostDepth)
            OSReport("Sound event %u: chain of posted events deeper than %u cut at event %u\n", pending.event,
                     kMaxPostDepth, action.target);
        else
            startEvent(pending.playing, action.target, pending.object, pending.depth + 1);
        break;
    }
}

// A target that is no container is the clip itself. The result is 0 when a switch or music
// container has no entry for the current state. Random and sequence containers need at least one
// entry.
u32 SoundKitEngine::chooseClip(LoadedBank const& loaded, u32 target, AkGameObjectID object)
{
    SoundKitContainer const* container = loaded.bank->findContainer(target);
    if (container == nullptr)
        return target;
    std::vector<SoundKitContainerEntry> const& entries = container->entries;
    switch (container->kind)
    {
    case SoundKitContainerKind::Random:
        // The distribution includes both of its ends, hence the last index and not the size.
        return entries[std::uniform_int_distribution<size_t>(0, entries.size() - 1)(mRandom)].clip;
    case SoundKitContainerKind::Sequence:
    {
        // A new entry starts at 0, so three clips play as 0, 1, 2, 0. The position belongs to the
        // bank and is shared by all objects.
        u32& next = loaded.sequenceNext[container->id];
        u32 const clip = entries[next % entries.size()].clip;
        next = u32((next + 1) % entries.size());
        return clip;
    }
    case SoundKitContainerKind::Switch:
    case SoundKitContainerKind::Music:
    {
        u32 const state = container->kind == SoundKitContainerKind::Music
                              ? this->state(container->switchGroup)
                              : switchState(container->switchGroup, object);
        auto found =
            std::find_if(entries.begin(), entries.end(),
                         [state](SoundKitContainerEntry const& e) { return e.switchState == state; });
        return found == entries.end() ? 0 : found->clip;
    }
    }
    return 0;
}

// Source 0 stands for silence, as in a music voice whose state has no clip.
u32 SoundKitEngine::startSource(LoadedBank const& loaded, u32 clip, bool positional, bool looping)
{
    return clip == 0 ? 0 : mMixer.play(loaded.buffers.at(clip), positional, looping);
}

void SoundKitEngine::playClip(Pending const& pending)
{
    Voice voice;
    voice.music = pending.bank->bank->findContainer(pending.action.target);
    if (voice.music != nullptr && voice.music->kind != SoundKitContainerKind::Music)
        voice.music = nullptr;
    voice.clip = chooseClip(*pending.bank, pending.action.target, pending.object);
    // Music stays, silent or not, to follow its state group.
    if (voice.clip == 0 && voice.music == nullptr)
        return;
    SoundKitClip const* clip = pending.bank->bank->findClip(voice.clip);
    voice.playing = pending.playing;
    voice.event = pending.event;
    voice.object = pending.object;
    voice.bank = pending.bank;
    // Length in output frames, not clip frames: 24000 frames at 24000 Hz last one second, which is
    // kRate frames. Music gets infinity, which stays infinite however much is subtracted, so it
    // never runs out.
    voice.framesLeft = voice.music != nullptr
                           ? HUGE_VAL
                           : double(clip->pcm.frames()) * SoundKitMixer::kRate / clip->pcm.sampleRate;
    voice.clipGainDb = clip != nullptr ? clip->volumeDb : 0.0f;
    voice.attenuation = pending.bank->bank->findAttenuation(pending.action.argument);
    voice.systemBus = pending.action.systemBus;
    // Only a voice with an attenuation is positional, and only music loops.
    voice.source =
        startSource(*pending.bank, voice.clip, voice.attenuation != nullptr, voice.music != nullptr);
    mVoices.push_back(voice);
}

// Moves every music voice that follows the group to the clip of its new state. The voice itself
// stays, with its playing id, so the event does not end on a change of clip.
void SoundKitEngine::switchMusic(AkStateGroupID group)
{
    for (Voice& voice : mVoices)
    {
        if (voice.music == nullptr || voice.music->switchGroup != group)
            continue;
        u32 const clip = chooseClip(*voice.bank, voice.music->id, voice.object);
        // Two states may share a clip; it then plays on without starting over.
        if (clip == voice.clip)
            continue;
        mMixer.stop(voice.source);
        voice.clip = clip;
        SoundKitClip const* next = voice.bank->bank->findClip(clip);
        voice.clipGainDb = next != nullptr ? next->volumeDb : 0.0f;
        voice.source = startSource(*voice.bank, clip, voice.attenuation != nullptr, true);
        // The pause was set on the old source, so the new one has to be given it again.
        if (voice.paused)
            mMixer.setPaused(voice.source, true);
    }
}

void SoundKitEngine::controlVoices(Pending const& pending)
{
    SoundKitAction const& action = pending.action;
    // An action posted on no object reaches all objects but spares the system bus; one posted on a
    // single object reaches that object's system bus voices too.
    bool const everyObject = pending.object == AK_INVALID_GAME_OBJECT;
    auto aimed = [&](AkGameObjectID object, AkUniqueID event)
    { return (everyObject || object == pending.object) && (action.target == 0 || event == action.target); };
    auto aimedVoice = [&](Voice const& voice)
    { return aimed(voice.object, voice.event) && !(everyObject && voice.systemBus); };
    if (action.kind == SoundKitActionKind::Stop)
    {
        // A stop also cancels actions still waiting, or a delayed play would start after it. Pause
        // and resume leave the queue alone, so a delayed play can start during a pause.
        std::erase_if(mPending, [&](Pending const& p)
                      { return aimed(p.object, p.event) && !(everyObject && p.action.systemBus); });
        std::erase_if(mVoices,
                      [&](Voice const& voice)
                      {
                          if (aimedVoice(voice))
                              mMixer.stop(voice.source);
                          return aimedVoice(voice);
                      });
        return;
    }
    for (Voice& voice : mVoices)
        if (aimedVoice(voice))
        {
            voice.paused = action.kind == SoundKitActionKind::Pause;
            mMixer.setPaused(voice.source, voice.paused);
        }
}

void SoundKitEngine::updateVoiceGains()
{
    for (Voice& voice : mVoices)
    {
        // The gain is summed in decibels and converted once at the end, while the high frequency
        // gain is a product of linear factors. A low-pass of 50 with an obstruction of 0.5 leaves
        // 0.5 * 0.5 = 0.25 of the highs.
        std::array<f32, 3> const sums = rtpcSums(voice.object);
        f32 gainDb = voice.clipGainDb + sums[u32(SoundKitRTPCTarget::Volume)];
        f32 const lowPass = std::clamp(sums[u32(SoundKitRTPCTarget::LowPass)], 0.0f, 100.0f);
        f32 highGain = 1.0f - lowPass / 100.0f;
        f32 const cents = std::clamp(sums[u32(SoundKitRTPCTarget::Pitch)], -2400.0f, 2400.0f);
        // 1200 cents are an octave: 1200 gives 2, -1200 gives 0.5. The factor is kept because
        // render uses it to count down the voice's remaining frames.
        voice.pitch = std::pow(2.0f, cents / 1200.0f);
        mMixer.setPitch(voice.source, voice.pitch);
        auto object = mObjects.find(voice.object);
        if (object != mObjects.end())
        {
            // Sends change only with environments, their volumes and the loaded reverbs.
            if (voice.sendsVersion != mSendsVersion)
            {
                updateSends(voice, object->second);
                voice.sendsVersion = mSendsVersion;
            }
            // Occlusion dulls the sound and lowers it, by 12 dB at 0.5, while obstruction only
            // dulls it.
            gainDb -= 24.0f * object->second.occlusion;
            highGain *= (1.0f - object->second.obstruction) * (1.0f - object->second.occlusion);
        }
        if (voice.attenuation != nullptr && object != mObjects.end())
        {
            AkVector const& position = object->second.position.Position;
            gainDb += voice.attenuation->gainDbAt(soundKitEngineDistance(position, mListener.Position));
            mMixer.setPosition(voice.source, position);
        }
        mMixer.setGain(voice.source, soundKitEngineLinearGain(gainDb), std::max(0.01f, highGain));
    }
}

// Adds up, for each target, the curves of all loaded banks, whichever bank a voice comes from. Two
// volume curves at -6 and 3 dB give -3.
std::array<f32, 3> SoundKitEngine::rtpcSums(AkGameObjectID object) const
{
    std::array<f32, 3> sums{};
    for (auto const& [id, loaded] : mBanks)
        for (SoundKitRTPCCurve const& curve : loaded.bank->rtpcCurves)
            if (u32(curve.target) < sums.size())
                sums[u32(curve.target)] += curve.gain.gainDbAt(rtpc(curve.parameter, object, curve.defaultValue));
    return sums;
}

void SoundKitEngine::renderUntil(OSTime now)
{
    // The flag stays set while end-of-event callbacks run, so one that leads back here cannot
    // start a block inside a block.
    if (mRendering || now <= mStart)
        return;
    // Worked out from the start time on each call, so rounding does not build up. Only whole
    // blocks are rendered; the remainder waits for a later call.
    u64 const due = u64(now - mStart) * SoundKitMixer::kRate / OS_TIMER_CLOCK;
    while (mClock + SoundKitMixer::kFramesPerRender <= due)
        render();
}

void SoundKitEngine::render()
{
    mRendering = true;
    // Searched afresh each time, since the action just run may have queued or cancelled others. An
    // action falling due inside a block waits for the next block to start.
    for (;;)
    {
        auto due = std::min_element(mPending.begin(), mPending.end(),
                                    [](Pending const& a, Pending const& b) { return a.due < b.due; });
        if (due == mPending.end() || due->due > mClock)
            break;
        // Copied and erased before it runs, because a stop or a posted event changes mPending and
        // would leave the iterator invalid.
        Pending pending = *due;
        mPending.erase(due);
        runAction(pending);
    }
    mMixer.setListener(mListener);
    updateVoiceGains();
    mMixer.render();
    mClock += SoundKitMixer::kFramesPerRender;
    std::erase_if(mVoices,
                  [this](Voice& voice)
                  {
                      // A paused voice uses up none of its length, so its event stays unfinished
                      // as well. At pitch 2 a voice uses two frames of its length for each frame
                      // rendered.
                      if (!voice.paused)
                          voice.framesLeft -= double(SoundKitMixer::kFramesPerRender) * voice.pitch;
                      // Fractional pitch steps can leave a sliver above zero, so less than half a
                      // frame counts as the end.
                      bool const ended = voice.framesLeft < 0.5;
                      if (ended)
                          mMixer.release(voice.source);
                      return ended;
                  });
    endFinishedEvents();
    mRendering = false;
}

void SoundKitEngine::endFinishedEvents()
{
    // Finished events are copied out and erased from mPlaying before any callback runs, so a
    // callback that posts an event does not change the map while it is being walked.
    std::vector<Playing> ended;
    std::erase_if(mPlaying,
                  [&](auto const& entry)
                  {
                      AkPlayingID id = entry.first;
                      // An event is unfinished while it has a voice, even a silent or paused one,
                      // or a queued action. Events it posted carry the same playing id and hold it
                      // open too.
                      bool busy = std::any_of(mVoices.begin(), mVoices.end(),
                                              [id](Voice const& v) { return v.playing == id; }) ||
                                  std::any_of(mPending.begin(), mPending.end(),
                                              [id](Pending const& p) { return p.playing == id; });
                      if (!busy)
                          ended.push_back(entry.second);
                      return !busy;
                  });
    std::erase_if(ended,
                  [](Playing const& p) { return (p.flags & AK_EndOfEvent) == 0 || p.callback == nullptr; });
    if (ended.empty())
        return;
    // The kit calls back from a thread of its own; the render waits for it, so the callbacks may
    // call the kit (give a game object back) without racing the game's thread.
    std::thread callbacks(
        [&ended]
        {
            for (Playing const& playing : ended)
            {
                AkCallbackInfo info{playing.cookie, playing.object};
                playing.callback(AK_EndOfEvent, &info);
            }
        });
    callbacks.join();
}

void SoundKitEngine::trace(std::string const& line) const
{
    if (mTrace)
        OSReport("%s\n", line.c_str());
}
