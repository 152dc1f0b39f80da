#pragma once
#include "core/message/ZKUStringTokenMessage.h"

#include <cstddef>

// "SoundFinishedPlaying" with the name of the one-time emitter whose sound has ended. Every sound of
// a one-time emitter makes one, which the bus deletes once it has been dispatched; so they live in a
// fixed store of their own, and a frame full of one-time sounds takes nothing from the memory
// manager. Past the store's capacity they come from the memory manager. The store is locked: the
// kit's threads may delete a message the bus refused.
class ZKSoundFinishedMessage final : public ZKUStringTokenMessage
{
public:
    // Room for as many sounds at once as the emitter manager has one-time emitters, and more.
    static constexpr unsigned kStoreCapacity = 64;

    explicit ZKSoundFinishedMessage(ZKStringToken const& emitterName);

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p) noexcept;
    // Messages in the store now.
    static unsigned getStoredCount();
};
