/*
 * Gives finished-sound messages their memory from a fixed array of slots, with a stack of pointers
 * to the free ones, both guarded by one lock. operator new pops a slot or falls back to the memory
 * manager, and operator delete tells the two apart by address.
 */
#include "sound/ZKSoundFinishedMessage.h"

#include "core/memory/ZKMemory.h"
#include "core/message/ZKUMsg.h"

#include <array>
#include <mutex>

namespace
{
constexpr eAllocBucket kOverflowBucket = static_cast<eAllocBucket>(53);

// Slots for the messages, and a stack of the free ones.
struct FinishedMessageStore
{
    // Fills the stack backwards so that the first pop yields the first slot: with 64 slots,
    // free[63] points to slots[0].
    FinishedMessageStore()
    {
        for (unsigned i = 0; i < free.size(); ++i)
        {
            free[i] = slots[free.size() - 1 - i].data();
        }
    }

    bool holds(void const* p) const
    {
        auto const* const byte = static_cast<unsigned char const*>(p);
        // Both ends are inclusive because back().data() is where the last slot starts. The
        // addresses never change, so this needs no lock.
        return byte >= slots.front().data() && byte <= slots.back().data();
    }

    struct alignas(ZKSoundFinishedMessage) Slot : std::array<unsigned char, sizeof(ZKSoundFinishedMessage)>
    {
    };
    std::array<Slot, ZKSoundFinishedMessage::kStoreCapacity> slots{};
    std::array<unsigned char*, ZKSoundFinishedMessage::kStoreCapacity> free{};
    unsigned freeCount = ZKSoundFinishedMessage::kStoreCapacity;
    std::mutex lock;
};

FinishedMessageStore& finishedMessageStore()
{
    static FinishedMessageStore store;
    return store;
}
} // namespace

ZKSoundFinishedMessage::ZKSoundFinishedMessage(ZKStringToken const& emitterName)
    : ZKUStringTokenMessage(ZKUMsg::SoundFinishedPlaying, emitterName)
{
}

// Being noexcept, a null result makes the new expression yield null without running the
// constructor.
void* ZKSoundFinishedMessage::operator new(std::size_t size) noexcept
{
    FinishedMessageStore& store = finishedMessageStore();
    {
        std::lock_guard<std::mutex> const held(store.lock);
        if (size <= sizeof(FinishedMessageStore::Slot) && store.freeCount > 0)
        {
            return store.free[--store.freeCount];
        }
    }
    // Reached with the lock already released, so the memory manager is not called under it.
    return zkAllocateMemory(size, kOverflowBucket);
}

void ZKSoundFinishedMessage::operator delete(void* p) noexcept
{
    FinishedMessageStore& store = finishedMessageStore();
    if (!store.holds(p))
    {
        zkDeallocateMemory(p);
        return;
    }
    std::lock_guard<std::mutex> const held(store.lock);
    store.free[store.freeCount++] = static_cast<unsigned char*>(p);
}

unsigned ZKSoundFinishedMessage::getStoredCount()
{
    FinishedMessageStore& store = finishedMessageStore();
    std::lock_guard<std::mutex> const held(store.lock);
    // Messages that overflowed to the memory manager are not counted.
    return ZKSoundFinishedMessage::kStoreCapacity - store.freeCount;
}
