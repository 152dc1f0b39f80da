/*
 * Defines a step that edits the caller's list of item pointers in place, so that several steps can
 * run over one list.
 */
#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

// Fills or transforms a list of items.
template <class T> class IZKProducer
{
public:
    static constexpr eAllocBucket kAllocBucketItems = static_cast<eAllocBucket>(57);
    using Items = std::vector<T*, ZKAllocator<T*, kAllocBucketItems>>;

    virtual ~IZKProducer() = default;
    virtual void produce(Items& items) = 0;
};
