#pragma once
#include "physics/havok/ZKHavokErrorHandler.h"

class IZKErrorHandler;
class hkPoolMemory;
class hkThreadMemory;

// Starts the physics kit on the engine's memory and stops it: the pool memory on the engine's
// buckets, the main thread's kit memory with its 256 KiB stack, kit reports to the engine's error
// handler. It also makes the skinning memory pool when there is none, and ends it.
//
// Its owner (the service layer) makes it once, before the physics world, and destroys it after
// the world. It calls releaseUnusedMemory when a setting has finished loading and when one has
// been unloaded.
class ZKHavokManager
{
public:
    static constexpr int kStackSize = 0x40000;
    // The kit report switched off at start-up.
    static constexpr int kSilencedReport = static_cast<int>(0xF3768206u);

    explicit ZKHavokManager(IZKErrorHandler& errors);
    ~ZKHavokManager();
    ZKHavokManager(ZKHavokManager const&) = delete;
    ZKHavokManager& operator=(ZKHavokManager const&) = delete;

    void releaseUnusedMemory();

private:
    ZKHavokErrorHandler mErrorHandler;
    // Kept alive by the base system and the thread memory.
    hkPoolMemory* mpPool = nullptr;
    hkThreadMemory* mpThreadMemory = nullptr;
    void* mpStack = nullptr;
};
