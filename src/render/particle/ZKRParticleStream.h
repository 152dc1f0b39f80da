#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "core/memory/ZKAllocator.h"
#include "render/particle/ZKRParticleChannel.h"

#include <vector>

// The particles of one simulator: named channels stored together in one interleaved buffer of
// records, the widest elements first so every element is naturally aligned. Components ask for
// their channels by name while they are bound and then index them directly.
class ZKRParticleStream
{
public:
    ZKRParticleStream() = default;
    ~ZKRParticleStream();
    ZKRParticleStream(ZKRParticleStream const&) = delete;
    ZKRParticleStream& operator=(ZKRParticleStream const&) = delete;

    // A channel its caller writes: an existing one becomes per-particle, a missing one is made.
    template <class T> ZKRParticleChannel<T>* getAsOutput(char const* name)
    {
        if (ZKRParticleChannelBase* const found = find(name))
        {
            found->makePerParticle();
            return static_cast<ZKRParticleChannel<T>*>(found);
        }
        return add(new (kAllocBucketParticles) ZKRParticleChannel<T>(ZKStringToken(name), false));
    }
    // A channel its caller reads: while nobody writes it, every particle reads the last default
    // asked for.
    template <class T> ZKRParticleChannel<T> const* getAsInput(char const* name, T const& defaultValue)
    {
        if (ZKRParticleChannelBase* const found = find(name))
        {
            auto* const channel = static_cast<ZKRParticleChannel<T>*>(found);
            if (channel->isConstant())
            {
                channel->setConstantValue(defaultValue);
            }
            return channel;
        }
        return add(new (kAllocBucketParticles) ZKRParticleChannel<T>(ZKStringToken(name), true, defaultValue));
    }

    // Lays the records out and makes room for count of them; false when there is nothing to
    // store or the memory could not be had (the stream is then as it was).
    bool allocate(unsigned int count);
    bool copyAllChannels(int to, int from);
    bool swapAllChannels(int a, int b);
    // Moves count records from index from to index to (the ranges may overlap).
    void moveRecords(int to, int from, int count);
    // Zeroes count records from index first.
    void zeroRecords(int first, int count);

    unsigned int getCapacity() const { return mCapacity; }
    unsigned int getStride() const { return mStride; }
    unsigned int getNumChannels() const { return static_cast<unsigned int>(mChannels.size()); }
    ZKRParticleChannelBase const* getChannel(unsigned int index) const { return mChannels[index]; }

    static constexpr eAllocBucket kAllocBucketParticles = static_cast<eAllocBucket>(41);

private:
    ZKRParticleChannelBase* find(char const* name) const;
    template <class C> C* add(C* channel)
    {
        mChannels.push_back(channel);
        return channel;
    }

    std::vector<ZKRParticleChannelBase*, ZKAllocator<ZKRParticleChannelBase*, kAllocBucketParticles>> mChannels;
    unsigned char* mpData = nullptr;
    unsigned int mCapacity = 0;
    unsigned int mStride = 0;
};
