#pragma once
#include "animation/behaviour/ZKHBAIMessage.h"
#include "animation/behaviour/ZKHBText.h"

#include <string_view>

class IZKUMessageHandler;
class ZKEntityHandle;
class ZKPropertyMapFactory;

// Sends the events a behaviour graph raises to the systems their names are for: "SFX_" sounds,
// "PHY_" physics commands, "JVR_" AI notices, "PRTA_" and "PRT_" particles, "CAM_" cameras, and
// exactly "GoBackLocomotion". A prefix may stand anywhere in the name; what is handed on is the
// name without its first characters, as many as the prefix has. Within one handling pass the
// first two distinct sounds play once however often they are raised.
class ZKHavokBehaviorEventRouter
{
public:
    static constexpr unsigned kNameCapacity = 64;
    static constexpr unsigned kSoundCapacity = 512;

    ZKHavokBehaviorEventRouter(IZKUMessageHandler& handler, ZKPropertyMapFactory const& maps);

    // Starts a pass: no sound remembered.
    void beginEventHandling();
    // Routes one event name; a name for no system is dropped.
    void routeHBQueuedEvents(std::string_view name, ZKEntityHandle const& entity);
    // Whether the sound was let through already in this pass; remembers the first two.
    bool shouldIgnoreSoundEvent(std::string_view name);

private:
    void routeSound(std::string_view name, ZKEntityHandle const& entity);

    ZKHBAIMessage mAI;
    IZKUMessageHandler& mHandler;
    ZKHBText<kSoundCapacity> mFirstSound;
    ZKHBText<kSoundCapacity> mSecondSound;
    unsigned mSoundCount = 0;
};
