#pragma once
#include "core/memory/ZKAllocator.h"

#include <algorithm>
#include <span>
#include <vector>

// Object pointers in slots addressed by index. An emptied slot holds null and is reused by the
// next save, so the indexes of live objects stay put. An owning pool deletes what it discards and
// what it still holds when destroyed.
template <class T, eAllocBucket Bucket> class ZKUManagedPtrsPool
{
public:
    // The index of no slot.
    static constexpr unsigned int kInvalidIndex = ~0u;

    explicit ZKUManagedPtrsPool(bool ownsObjects) : mOwnsObjects(ownsObjects) {}
    ZKUManagedPtrsPool(ZKUManagedPtrsPool const&) = delete;
    ZKUManagedPtrsPool& operator=(ZKUManagedPtrsPool const&) = delete;
    ~ZKUManagedPtrsPool() { discardAll(); }

    // Stores object in the most recently emptied slot, else in a new one at the end; its index.
    // Null is not stored: kInvalidIndex.
    unsigned int save(T* object)
    {
        if (object == nullptr)
        {
            return kInvalidIndex;
        }
        ++mCount;
        if (!mFreeSlots.empty())
        {
            unsigned int const index = mFreeSlots.back();
            mFreeSlots.pop_back();
            mSlots[index] = object;
            return index;
        }
        mSlots.push_back(object);
        return static_cast<unsigned int>(mSlots.size() - 1);
    }
    // The first slot holding object, or kInvalidIndex. Stops after the last live object.
    unsigned int find(T const* object) const
    {
        unsigned int live = 0;
        for (unsigned int index = 0; index < mSlots.size() && live < mCount; ++index)
        {
            if (mSlots[index] == object)
            {
                return index;
            }
            live += mSlots[index] != nullptr ? 1 : 0;
        }
        return kInvalidIndex;
    }
    // Empties the slot, deleting its object when asked. An index that is no slot or an empty
    // slot is ignored.
    void discard(unsigned int index, bool deleteObject)
    {
        if (!isValidIndex(index) || mSlots[index] == nullptr)
        {
            return;
        }
        if (deleteObject)
        {
            delete mSlots[index];
        }
        mSlots[index] = nullptr;
        mFreeSlots.push_back(index);
        --mCount;
    }
    // Empties every slot (deleting the objects when the pool owns them) and forgets the slots.
    void discardAll()
    {
        if (mOwnsObjects)
        {
            for (T* object : mSlots)
            {
                delete object;
            }
        }
        mSlots.clear();
        mFreeSlots.clear();
        mCount = 0;
    }

    bool isValidIndex(unsigned int index) const { return index < mSlots.size(); }
    T* get(unsigned int index) const { return mSlots[index]; }
    unsigned int getNumSlots() const { return static_cast<unsigned int>(mSlots.size()); }
    // Live objects.
    unsigned int getCount() const { return mCount; }

protected:
    // The slots in index order, valid until the next save or sort.
    std::span<T* const> getSlots() const { return mSlots; }
    // Reorders the slots, which moves objects to new indexes; compare must put the empty slots
    // (null) last. The empty slots are listed again in ascending order.
    template <class Compare> void sortSlots(Compare compare)
    {
        std::sort(mSlots.begin(), mSlots.end(), compare);
        mFreeSlots.clear();
        for (unsigned int index = mCount; index < mSlots.size(); ++index)
        {
            mFreeSlots.push_back(index);
        }
    }

private:
    std::vector<T*, ZKAllocator<T*, Bucket>> mSlots;
    std::vector<unsigned int, ZKAllocator<unsigned int, Bucket>> mFreeSlots;
    unsigned int mCount = 0;
    bool mOwnsObjects;
};
