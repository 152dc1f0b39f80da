#pragma once
// A bank of the sound kit stand-in (docs/sound-bank-format.md): events made of actions, the clips
// they play, the attenuation curves of positional sounds, game parameter curves and the reverbs of
// environments, all named by 32-bit ids.
#include "soundkit/SoundKitAudioFile.h"

#include <string>
#include <vector>

enum class SoundKitActionKind : u8
{
    Play = 1,      // target: clip or container; argument: attenuation (0 for none)
    Stop = 2,      // target: event whose voices on the object stop (0: every voice on the object)
    Pause = 3,     // target as Stop
    Resume = 4,    // target as Stop
    SetState = 5,  // target: state group; argument: state
    SetSwitch = 6, // target: switch group; argument: switch state (on the event's object)
    SetRTPC = 7,   // target: game parameter; argument: value as a float's bits (on the event's object)
    PostEvent = 8, // target: event posted on the same object
};

struct SoundKitAction
{
    SoundKitActionKind kind = SoundKitActionKind::Play;
    u32 target = 0;
    u32 argument = 0;
    u32 delayMs = 0;
    // A clip played on the system bus keeps playing through stops and pauses aimed at every game
    // object (muting the game's sound leaves the HOME menu's own sounds audible).
    bool systemBus = false;
};

struct SoundKitEvent
{
    u32 id = 0;
    std::vector<SoundKitAction> actions;
};

struct SoundKitClip
{
    u32 id = 0;
    // Gain of the clip in decibels, applied to every voice that plays it.
    f32 volumeDb = 0.0f;
    // The clip's audio file as it stands in the bank, and its samples once read.
    std::vector<u8> file;
    SoundKitPCM pcm;
};

struct SoundKitAttenuationPoint
{
    f32 distance = 0.0f;
    f32 gainDb = 0.0f;
};

// Gain over the distance from the listener, linear between points; beyond the last point its gain.
struct SoundKitAttenuation
{
    u32 id = 0;
    std::vector<SoundKitAttenuationPoint> points;

    f32 gainDbAt(f32 distance) const;
};

// What a game parameter's curve changes on every voice.
enum class SoundKitRTPCTarget : u32
{
    Volume = 0,  // gain in dB, at most 24
    Pitch = 1,   // in cents, -2400 to 2400
    LowPass = 2, // 0 (none) to 100 (the high frequencies gone)
};

// A game parameter's effect on every voice: the target's value over the parameter's value, linear
// between points (the points' distance is the parameter's value, their gain the target's); the
// default stands until the game sets one. The curves of one target add up.
struct SoundKitRTPCCurve
{
    u32 parameter = 0;
    f32 defaultValue = 0.0f;
    SoundKitAttenuation gain;
    SoundKitRTPCTarget target = SoundKitRTPCTarget::Volume;
};

// Several clips behind one play action: a random one, the next one in turn (per bank, from the first
// after the last), or the one whose switch state the game object has for the container's group
// (nothing when the object's state has no entry). Music plays the clip of the current state of a
// state group over and over, moves to the new state's clip whenever the group's state changes (silent
// in a state without one), and ends only when stopped.
enum class SoundKitContainerKind : u8
{
    Random = 1,
    Sequence = 2,
    Switch = 3,
    Music = 4,
};

struct SoundKitContainerEntry
{
    u32 clip = 0;
    u32 switchState = 0; // the switch or state that picks the entry: switch and music containers only
};

struct SoundKitContainer
{
    u32 id = 0;
    SoundKitContainerKind kind = SoundKitContainerKind::Random;
    u32 switchGroup = 0; // the switch group, or a music container's state group; 0 for the others
    std::vector<SoundKitContainerEntry> entries;

    bool picksByState() const
    {
        return kind == SoundKitContainerKind::Switch || kind == SoundKitContainerKind::Music;
    }
};

// An environment: the reverb that the voices of a game object are sent to, as much as the object's
// value for the environment (0 to 1) times the environment's volume.
struct SoundKitEnvironment
{
    u32 id = 0;
    f32 decaySeconds = 1.5f; // 0.1 to 20
    f32 gainDb = 0.0f;       // of the reverb's output, -96 to 0
    f32 highRatio = 0.8f;    // decay of the high frequencies against the rest, 0.1 to 2
};

struct SoundKitBank
{
    static constexpr u32 kVersion = 1;
    static constexpr u32 kHeaderBytes = 16;
    static constexpr u32 kMaxChunks = 4096;
    static constexpr u32 kMaxActions = 64;
    static constexpr u32 kMaxPoints = 32;
    static constexpr u32 kMaxEntries = 64;
    static constexpr u32 kMaxDelayMs = 60000;
    static constexpr u64 kMaxBytes = 64ull * 1024 * 1024;

    u32 id = 0;
    std::vector<SoundKitClip> clips;
    std::vector<SoundKitEvent> events;
    std::vector<SoundKitAttenuation> attenuations;
    std::vector<SoundKitRTPCCurve> rtpcCurves;
    std::vector<SoundKitEnvironment> environments;
    std::vector<SoundKitContainer> containers;

    // Reads a whole bank, checking every count, length and reference against the file; empty when
    // it is valid, otherwise why it is not (and the bank is left empty).
    std::string read(u8 const* bytes, u64 size);
    std::vector<u8> write() const;

    SoundKitClip const* findClip(u32 clipId) const;
    SoundKitEvent const* findEvent(u32 eventId) const;
    SoundKitAttenuation const* findAttenuation(u32 attenuationId) const;
    SoundKitEnvironment const* findEnvironment(u32 environmentId) const;
    SoundKitContainer const* findContainer(u32 containerId) const;

private:
    std::string readChunk(u32 kind, u8 const* bytes, u32 size);
    std::string readEvent(u8 const* bytes, u32 size);
    std::string readClip(u8 const* bytes, u32 size);
    std::string readAttenuation(u8 const* bytes, u32 size);
    std::string readRTPCCurve(u8 const* bytes, u32 size);
    std::string readEnvironment(u8 const* bytes, u32 size);
    std::string readContainer(u8 const* bytes, u32 size);
    // Ascending, finite points whose gains lie from low to high.
    static std::string readPoints(u8 const* bytes, u32 count, SoundKitAttenuation& curve, f32 low, f32 high);
    std::string checkReferences() const;
};
